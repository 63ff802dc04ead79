// From a user's act to the first sample of its sound at the sound server:
// a click on one of the menu's category buttons, the exec of a player, and
// the lag of the recording itself.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/probe/ControlPlace.h"
#include "tests/support/menu/MenuSurvey.h"
#include "bench/probe/Running.h"
#include "bench/probe/SoundMonitor.h"

namespace discmenu::bench {

namespace {

using namespace std::chrono_literals;

// How long a sound may take to come, and a window after it.
constexpr auto kSoundPatience = 30s;
// No sound for this long and the greeting, the category sound or a
// player's clip has ended. Longer than any pause inside the demo disc's
// sounds.
constexpr auto kQuiet = 700ms;
// The demo disc's greeting is 1.4 s long, 1 s of it above the threshold.
constexpr auto kGreetingHeard = 500ms;
constexpr auto kBeforeForm1 = 200ms;

void waitForQuiet(SoundMonitor& monitor, const char* what) {
    if (!monitor.waitForQuiet(kQuiet, kSoundPatience))
        throw std::runtime_error(std::string("the sound server did not fall silent after ") + what);
}

}  // namespace

void probeClickToSound(const Program& menu, int clicks) {
    const soak::MenuSurvey& survey = soak::menuSurvey();
    const ControlDescription& audioButton = *survey.categoryButton[formIndex(FormId::Form3)];
    const soak::Controls& entries = survey.hidingEntries[formIndex(FormId::Form3)];
    const WindowDescription& audioMenu = e2e::descriptionOf(FormId::Form3);
    const int audioWidth = toPixels(audioMenu.client.width);
    const int audioHeight = toPixels(audioMenu.client.height);

    SoundMonitor monitor;
    XDesktop desktop;
    const auto process = start(menu);
    const ClientWindow main = mappedWindow(desktop, *process, kMainWidth, kMainHeight).window;
    // The greeting's "play" comes just before Form1 is mapped, though the
    // server may play it seconds later: it must have been heard, and have
    // ended, before the first click, or its samples would pass for the
    // category sound's. Heard: sound for most of its length since shortly
    // before Form1 was seen (the opening video's sound ends well before its
    // window closes).
    const Clock::time_point mapped = Clock::now();
    if (!monitor.waitForSoundOf(mapped - kBeforeForm1, kGreetingHeard, kSoundPatience))
        throw std::runtime_error("no greeting was heard; stderr: " + process->standardError());
    const Clock::time_point greeting = *monitor.firstSoundAfter(mapped - kBeforeForm1, 0s);
    waitForQuiet(monitor, "the greeting");
    std::printf("greeting_heard_after_form1 %.2f\n", millisecondsBetween(mapped, greeting));

    std::vector<double> later;
    for (int click = 1; click <= clicks; ++click) {
        const Place button = on(main, audioButton);
        const Clock::time_point pressed = Clock::now();
        const Clock::time_point released = desktop.click(button.x, button.y);
        const auto sound = monitor.firstSoundAfter(pressed, kSoundPatience);
        if (!sound)
            throw std::runtime_error("no category sound after click " + std::to_string(click) +
                                     "; stderr: " + process->standardError());
        const double ms = millisecondsBetween(released, *sound);
        std::printf("click.%d %.2f\n", click, ms);
        if (click == 1) std::printf("first_click %.2f\n", ms);
        else later.push_back(ms);
        // The audio menu comes once the sound has ended; one of its entries
        // starts its program and hides it again, back to Form1 alone.
        const ClientWindow audio = mappedWindow(desktop, *process, audioWidth, audioHeight).window;
        waitForQuiet(monitor, "the category sound");
        const Place entry = on(audio, *entries[static_cast<std::size_t>(click) % entries.size()]);
        desktop.click(entry.x, entry.y);
        if (!desktop.waitForWindow(process->pid(), audioWidth, audioHeight, false, kSoundPatience))
            throw std::runtime_error("the audio menu did not hide after its entry");
        std::this_thread::sleep_for(kSettle);
    }
    process->kill();
    printSeries("later_clicks", later);
}

void probeStartToSound(const Program& player) {
    SoundMonitor monitor;
    waitForQuiet(monitor, "the last run");
    const Clock::time_point execed = Clock::now();
    const auto process = start(player);
    const auto sound = monitor.firstSoundAfter(execed, kSoundPatience);
    if (!sound) {
        process->kill();
        throw std::runtime_error("no sound from " + player.file.string() + "; stderr: " + process->standardError());
    }
    waitForQuiet(monitor, "the clip");
    for (auto limit = Clock::now() + kSoundPatience; process->running() && Clock::now() < limit;)
        std::this_thread::sleep_for(10ms);
    process->kill();
    std::printf("first_sample %.2f\n", millisecondsBetween(execed, *sound));
    std::fflush(stdout);
}

void probeMonitorLag(int runs) {
    SoundMonitor monitor;
    // A stream of our own that stays, asking for little buffering: the lag
    // is from its write, less what the server says lies between a write and
    // its playing, to the fragment holding it.
    constexpr std::size_t kFrames = SoundMonitor::kRate / 200;  // 5 ms
    pa_buffer_attr attributes = bufferingLeftToServer();
    attributes.tlength = static_cast<std::uint32_t>(kFrames * 2 * sizeof(std::int16_t));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "discmenu-bench", PA_STREAM_PLAYBACK, nullptr, "lag of the monitor",
                                      &SoundMonitor::kFormat, nullptr, &attributes, &error);
    if (stream == nullptr) throw std::runtime_error(std::string("cannot play to the sound server: ") + pa_strerror(error));
    std::vector<std::int16_t> silence(kFrames, 0), tone(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) tone[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.3));
    auto write = [&](const std::vector<std::int16_t>& frames) {
        if (pa_simple_write(stream, frames.data(), frames.size() * sizeof(std::int16_t), &error) < 0)
            throw std::runtime_error(std::string("writing to the sound server failed: ") + pa_strerror(error));
    };
    std::vector<double> lags;
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 100; ++i) write(silence);  // half a second: the stream runs, and all is quiet
        const pa_usec_t ahead = pa_simple_get_latency(stream, &error);
        const Clock::time_point written = Clock::now();
        write(tone);
        const auto heard = [&] {
            for (int i = 0; i < 100; ++i) write(silence);  // keeps the stream, and the time, running
            return monitor.firstSoundAfter(written, 0s);
        }();
        if (!heard) throw std::runtime_error("the tone written was not heard on the monitor");
        lags.push_back(millisecondsBetween(written, *heard) - static_cast<double>(ahead) / 1000);
    }
    pa_simple_free(stream);
    printSeries("monitor_lag", lags);
}

}  // namespace discmenu::bench

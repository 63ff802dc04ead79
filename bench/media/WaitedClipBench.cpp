// Where a waited clip's time goes, from the call to its return, as the sound
// server hears it: the clip player's whole waited series on the real control
// and the desktop's outputs, or a player program on the same file, while a
// recording of the sink's monitor notes when the clip was heard.
//
// Usage: discmenu-waited-clip-bench FOLDER FILE RUNS SINK [--idle] [PLAYER ARGS...]
//   FOLDER  the drive root; FILE is played as \FILE on "WaveAudio"
//   SINK    the sound server's sink; its monitor SINK.monitor is recorded,
//           in 5 ms fragments, which keeps the sink running in short
//           blocks, as a desktop's sink runs
//   --idle  record in fragments of the server's choosing instead, which
//           leaves the sink's blocks to the stream measured (an idle null
//           sink's are up to 2 s); the fragments then arrive in large
//           pieces, so only "tone" is given of the server's side
//   PLAYER  a program to time instead of the control, given ARGS and then
//           FOLDER/FILE (paplay, gst-play-1.0 ...)
// The server is the one PULSE_SERVER names. Prints, per run, one line of
// "name value" pairs, in ms from the call (or the exec):
//   held        the call returned (the player exited)
//   prerolled   the sink took its first sample (during "Open")
//   opened      "Open" returned
//   written     the sink took the end of the stream: every sample is with
//               the sink's buffer or the server (control only)
//   ended       "play" returned (control only)
//   heard       the first fragment holding sound arrived from the monitor
//   last        the last fragment holding sound arrived
//   tone        the fragments of sound add up to this, ms
//   after_end   last - held: how long after the return the clip was still
//               heard (above zero: the call returned before the sound ended)
// "tone" against the clip's length tells whether all of it was heard.
// Figures, not tests: nothing passes or fails but the run itself.

#include <pulse/error.h>
#include <pulse/simple.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "actions/ClipPlayer.h"
#include "base/Text.h"
#include "bench/media/TimedControl.h"
#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/media/pipeline/MediaInit.h"
#include "platform/media/pipeline/SoundDecoders.h"
#include "platform/posix/drive/DiscDrive.h"
#include "tests/media/TestDesktop.h"

extern char** environ;

namespace discmenu {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The sink's monitor in 5 ms fragments (16-bit mono, 44100 Hz), each noted
// with its arrival when it holds a sample at -54 dBFS or above.
class Monitor {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kFragment = kRate / 200;  // 5 ms, in samples

    Monitor(const std::string& source, bool shortFragments) : m_timed(shortFragments) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        constexpr auto kServerChooses = std::uint32_t(-1);
        const std::uint32_t fragment =
            shortFragments ? std::uint32_t(kFragment * sizeof(std::int16_t)) : kServerChooses;
        pa_buffer_attr attributes{kServerChooses, kServerChooses, kServerChooses, kServerChooses,
                                  fragment};
        int error = 0;
        m_stream = pa_simple_new(nullptr, "discmenu-waited-clip-bench", PA_STREAM_RECORD,
                                 source.c_str(), "what the sink plays", &format, nullptr,
                                 &attributes, &error);
        if (m_stream == nullptr)
            throw std::runtime_error("cannot record " + source + ": " + pa_strerror(error));
        m_thread = std::thread([this] { record(); });
    }
    ~Monitor() {
        m_stop = true;
        m_thread.join();
        pa_simple_free(m_stream);
    }

    // Arrivals of the fragments of sound at or after `from`.
    std::vector<Clock::time_point> soundSince(Clock::time_point from) {
        std::lock_guard lock(m_mutex);
        return {std::lower_bound(m_sound.begin(), m_sound.end(), from), m_sound.end()};
    }

    bool timed() const { return m_timed; }

    Clock::time_point lastArrival() {
        std::lock_guard lock(m_mutex);
        return m_lastArrival;
    }

private:
    void record() {
        std::vector<std::int16_t> fragment(kFragment);
        while (!m_stop) {
            int error = 0;
            if (pa_simple_read(m_stream, fragment.data(), fragment.size() * 2, &error) < 0) {
                std::fprintf(stderr, "recording failed: %s\n", pa_strerror(error));
                std::exit(1);
            }
            const auto arrived = Clock::now();
            const bool sound = std::any_of(fragment.begin(), fragment.end(),
                                           [](std::int16_t s) { return std::abs(int{s}) >= 64; });
            std::lock_guard lock(m_mutex);
            if (sound) m_sound.push_back(arrived);
            m_lastArrival = arrived;
        }
    }

    const bool m_timed;  // fragments arrive as they are played
    pa_simple* m_stream = nullptr;
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_sound;
    Clock::time_point m_lastArrival;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// When the sink took its first buffer and the end of the stream.
struct SinkStamps {
    std::atomic<Clock::rep> firstBuffer{0};
    std::atomic<Clock::rep> endOfStream{0};
};

GstPadProbeReturn stamp(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& stamps = *static_cast<SinkStamps*>(data);
    const Clock::rep now = Clock::now().time_since_epoch().count();
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS)
            stamps.endOfStream = now;
    } else {
        Clock::rep none = 0;
        stamps.firstBuffer.compare_exchange_strong(none, now);
    }
    return GST_PAD_PROBE_OK;
}

// The desktop's outputs with the sound sink's input stamped.
class StampedOutputs final : public MediaOutputs {
public:
    explicit StampedOutputs(DesktopSettings settings) : m_inner(std::move(settings)) {}
    Output makeAudioOutput() override {
        Output output = m_inner.makeAudioOutput();
        if (output.sink) {
            GstPad* pad = gst_element_get_static_pad(output.sink.get(), "sink");
            gst_pad_add_probe(pad,
                              GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                              GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                              GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                              stamp, &stamps, nullptr);
            gst_object_unref(pad);
        }
        return output;
    }
    Output makeVideoOutput(const VideoFormat& format) override {
        return m_inner.makeVideoOutput(format);
    }
    SinkStamps stamps;

private:
    DesktopOutputs m_inner;
};

void print(const char* name, double value) { std::printf(" %s %.1f", name, value); }

// The server's side of one run that began at `start` and returned at `held`.
void printHeard(Monitor& monitor, Clock::time_point start, Clock::time_point held) {
    // The monitor hands on what the sink played after the sink's latency;
    // wait until it has handed on a quiet half second after the return.
    const auto limit = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        const auto sound = monitor.soundSince(start);
        const auto since = sound.empty() ? held : std::max(held, sound.back());
        if (monitor.lastArrival() - since >= std::chrono::milliseconds(500) || Clock::now() > limit)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto sound = monitor.soundSince(start);
    if (sound.empty()) {
        std::printf(" heard - last - tone 0 after_end -");
        return;
    }
    if (!monitor.timed()) {
        print("tone", 5.0 * double(sound.size()));
        return;
    }
    print("heard", msBetween(start, sound.front()));
    print("last", msBetween(start, sound.back()));
    print("tone", 5.0 * double(sound.size()));
    print("after_end", msBetween(held, sound.back()));
}

int run(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FOLDER FILE RUNS SINK [--idle] [PLAYER ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1], file = argv[2], sink = argv[4];
    const int runs = std::atoi(argv[3]);
    int next = 5;
    const bool idle = argc > next && std::string(argv[next]) == "--idle";
    if (idle) ++next;
    Monitor monitor(sink + ".monitor", !idle);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    if (argc > next) {
        std::vector<char*> command(argv + next, argv + argc);
        std::string path = folder + "/" + file;
        command.push_back(path.data());
        command.push_back(nullptr);
        for (int i = 0; i < runs; ++i) {
            const auto start = Clock::now();
            pid_t child = 0;
            if (posix_spawnp(&child, command[0], nullptr, nullptr, command.data(), environ) != 0) {
                std::fprintf(stderr, "cannot start %s\n", command[0]);
                return 1;
            }
            int status = 0;
            waitpid(child, &status, 0);
            const auto held = Clock::now();
            print("held", msBetween(start, held));
            printHeard(monitor, start, held);
            std::printf("\n");
            std::fflush(stdout);
        }
        return 0;
    }

    loadSoundDecoders();  // as the menu does before any click
    const DiscDrive drive(folder);
    const std::u16string name = u"\\" + fromUtf8(file);
    for (int i = 0; i < runs; ++i) {
        DesktopSettings settings = discmenu::testing::testDesktop(1);
        settings.pulseDevice = sink;
        auto outputs = std::make_shared<StampedOutputs>(settings);
        GstMultimediaControl control(drive, outputs);
        bench::TimedControl timed(control);
        const auto start = Clock::now();
        ClipPlayer::PlayWaitedClip(timed, u"WaveAudio", name, NotifyFirst::Yes, WaitOnOpen::Yes);
        const auto held = Clock::now();
        if (control.lastError()) {
            std::fprintf(stderr, "%s\n", control.lastError()->what());
            return 1;
        }
        const auto at = [&](const std::atomic<Clock::rep>& stamp) {
            return msBetween(start, Clock::time_point(Clock::duration(stamp.load())));
        };
        print("held", msBetween(start, held));
        print("prerolled", at(outputs->stamps.firstBuffer));
        print("opened", msBetween(start, timed.opened));
        print("written", at(outputs->stamps.endOfStream));
        print("ended", msBetween(start, timed.playReturned));
        printHeard(monitor, start, held);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace
}  // namespace discmenu

int main(int argc, char** argv) {
    discmenu::initialiseMedia(&argc, &argv);
    try {
        return discmenu::run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "discmenu-waited-clip-bench: %s\n", failure.what());
        return 1;
    }
}

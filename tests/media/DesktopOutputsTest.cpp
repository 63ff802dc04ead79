// The desktop's outputs. Without a display or a sound server a device fails
// to open, with the reason; with them (the test command starts Xvfb and a
// PulseAudio server with the null sink discmenu_null), the video shows in a
// window of its own and the sound reaches the server. Each test waits for
// what it looks for (a window, a picture, the tone at the server's monitor)
// with the usual patience, since the server and the display may lag far
// behind on a busy machine.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <unistd.h>

#include "platform/media/output/DesktopOutputs.h"
#include "tests/media/MediaRig.h"
#include "tests/media/TestMedia.h"
#include "tests/media/MonitorRecorder.h"
#include "tests/media/TestDesktop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcFacts.h"
#include "tests/support/XWindows.h"

namespace discmenu::testing {
namespace {

struct NoOutputCase {
    const char* name;
    DesktopSettings settings;
    const char16_t* deviceType;
    const char* file;
    const char* reason;  // part of the recorded reason
};

void PrintTo(const NoOutputCase& c, std::ostream* os) { *os << c.name; }

DesktopSettings settingsWith(auto change) {
    DesktopSettings settings;
    settings.pulseServer = "unix:/nonexistent/discmenu/native";
    settings.alsaDevice = "discmenu_no_such_device";
    change(settings);
    return settings;
}

class MissingOutputs : public ::testing::TestWithParam<NoOutputCase> {};

TEST_P(MissingOutputs, AreAFailureOfTheDeviceWithTheirReason) {
    const NoOutputCase& c = GetParam();
    MediaRig rig(std::make_shared<DesktopOutputs>(c.settings));
    const std::string printed = stderrOf([&] { rig.playWaited(c.deviceType, c.file); });
    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::DeviceUnavailable);
    EXPECT_NE(rig.lastErrorText().find(c.reason), std::string::npos) << rig.lastErrorText();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_FALSE(namesATimeLimit(rig.lastErrorText())) << "it waited for a limit: " << rig.lastErrorText();
    EXPECT_FALSE(rig.control->isOpen());
}

const NoOutputCase kMissing[] = {
    {"no_display", settingsWith([](DesktopSettings& s) { s.display = ""; }), u"AviVideo",
     "msvideo1_mute.avi", "DISPLAY is not set"},
    {"display_not_there", settingsWith([](DesktopSettings& s) { s.display = ":4093"; }),
     u"AviVideo", "msvideo1_mute.avi", "cannot open the display \":4093\""},
    {"no_sound_server", settingsWith([](DesktopSettings&) {}), u"WaveAudio",
     "pcm16_mono_11025.WAV", "no sound output"},
    {"no_sound_server_for_a_video", settingsWith([](DesktopSettings& s) { s.display = ":4093"; }),
     u"AviVideo", "cinepak_sound.avi", "no "},
};

std::string noOutputCaseName(const ::testing::TestParamInfo<NoOutputCase>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Rows, MissingOutputs, ::testing::ValuesIn(kMissing), noOutputCaseName);

// The real server: PULSE_SERVER names it, discmenu_null is its sink.
class PulseServer : public ::testing::Test {
protected:
    void SetUp() override {
        const char* server = std::getenv("PULSE_SERVER");
        if (server == nullptr || *server == '\0')
            GTEST_SKIP() << "PULSE_SERVER is not set (the test command starts a PulseAudio "
                            "server with the null sink discmenu_null)";
        DesktopSettings settings = discmenu::testing::testDesktop(1);
        settings.pulseDevice = "discmenu_null";
        m_rig = std::make_unique<MediaRig>(std::make_shared<DesktopOutputs>(settings));
        ASSERT_TRUE(m_recorder.start(server, "discmenu_null.monitor")) << m_recorder.failure();
    }

    static constexpr const char* kTone = "tone_1250.WAV";  // one second at 1250 Hz
    static constexpr double kToneHz = 1250;
    MonitorRecorder m_recorder{kToneHz};
    std::unique_ptr<MediaRig> m_rig;
};

// Blocks of the monitor arrive late by the server's latency (a busy null
// sink was seen to lag by a second), so the tone is waited for rather than
// looked for at a fixed time. True once the monitor has heard `least` of the
// tone in blocks that arrived since `from`.
bool hearsTone(const MonitorRecorder& recorder, Clock::time_point from, Clock::duration least) {
    return pollUntil([&] { return recorder.toneBetween(from, Clock::now()) >= least; });
}

TEST_F(PulseServer, HearsAWaitedClipWhileTheCallerWaits) {
    const auto start = Clock::now();
    const auto elapsed = timed([&] { m_rig->playWaited(u"WaveAudio", kTone); });
    EXPECT_FALSE(m_rig->control->lastError()) << m_rig->lastErrorText();
    EXPECT_GE(elapsed, milliseconds(1000));
    EXPECT_TRUE(hearsTone(m_recorder, start, milliseconds(600)))
        << inMs(m_recorder.toneBetween(start, Clock::now())) << " ms of the tone heard";
}

TEST_F(PulseServer, HearsABackgroundClipAfterTheCallerHasGoneOn) {
    m_rig->startBackground(u"WaveAudio", kTone);
    const auto returned = Clock::now();
    // Far more than the moment between "Open" and the return: it played on.
    EXPECT_TRUE(hearsTone(m_recorder, returned, milliseconds(400)))
        << inMs(m_recorder.toneBetween(returned, Clock::now())) << " ms of the tone heard";
    EXPECT_FALSE(m_rig->control->lastError()) << m_rig->lastErrorText();
}

// How many colours a look at a window holds (32 bits to the pixel), counted
// no further than `enough`.
std::size_t colourCount(const XWindows::Seen& seen, std::size_t enough) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 4 <= seen.pixels.size() && colours.size() < enough; i += 4)
        colours.insert(std::uint32_t(seen.pixels[i]) | std::uint32_t(seen.pixels[i + 1]) << 8 |
                       std::uint32_t(seen.pixels[i + 2]) << 16);
    return colours.size();
}

// The real display: DISPLAY names it (Xvfb with openbox under the test
// command).
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "DISPLAY is not set (the test command starts Xvfb)";
        ASSERT_TRUE(m_x.connect(display)) << "cannot open the display " << display;
        DesktopSettings settings = discmenu::testing::testDesktop(1);
        m_rig = std::make_unique<MediaRig>(std::make_shared<DesktopOutputs>(settings));
    }

    XWindows m_x;
    std::unique_ptr<MediaRig> m_rig;
};

TEST_F(Display, VideoPlaysInACentredWindowTitledWithItsFileNameWhileTheCallerWaits) {
    constexpr const char* kVideo = "msvideo1_mute.avi";  // 160 x 120, one second
    std::optional<XWindows::Seen> first, later;
    std::atomic<bool> played{false};
    std::thread watcher([&] {
        // Until the window shows, or the clip has played without it.
        pollUntil([&] { return (first = m_x.findByTitle(kVideo)).has_value() || played; }, kPatience, 5ms);
        if (!first) return;
        // Until a look sees another picture, or the window has gone.
        pollUntil(
            [&] {
                std::optional<XWindows::Seen> seen = m_x.findByTitle(kVideo);
                if (seen) later = std::move(seen);
                return !seen || later->pixels != first->pixels;
            },
            kPatience, 5ms);
    });
    m_rig->playWaited(u"AviVideo", kVideo);
    played = true;
    watcher.join();

    EXPECT_FALSE(m_rig->control->lastError()) << m_rig->lastErrorText();
    ASSERT_TRUE(first) << "no window titled " << kVideo << " while the clip played";
    EXPECT_EQ(first->width, 160);
    EXPECT_EQ(first->height, 120);
    const int centreX = (m_x.screenWidth() - 160) / 2;
    const int centreY = (m_x.screenHeight() - 120) / 2;
    EXPECT_NEAR(first->x, centreX, 40);
    EXPECT_NEAR(first->y, centreY, 40);
    ASSERT_TRUE(later) << "the window went at once";
    EXPECT_TRUE(first->pixels != later->pixels) << "the picture did not change while playing";
    EXPECT_FALSE(m_x.findByTitle(kVideo)) << "the window outlived \"close\"";
}

// The window appears with the video's first frame: the first look that
// finds it on screen sees that picture, never an empty black rectangle that
// the sink paints later. Only "Open": the device holds its first frame, and
// the sink draws it once, whether or not the window is on screen by then.
TEST_F(Display, VideoWindowAppearsShowingItsFirstFrame) {
    constexpr const char* kVideo = "first_frame.avi";  // a test card: many colours
    std::optional<XWindows::Seen> first;
    std::atomic<bool> failed{false};
    std::thread watcher([&] {
        // Looks often: the first look that finds the window is the one that
        // counts. A device that failed to open shows none.
        pollUntil([&] { return (first = m_x.findByTitle(kVideo)).has_value() || failed; }, kPatience, 500us);
    });
    m_rig->open(u"AviVideo", kVideo);
    failed = m_rig->control->lastError().has_value();
    watcher.join();
    EXPECT_FALSE(m_rig->control->lastError()) << m_rig->lastErrorText();
    ASSERT_TRUE(first) << "no window titled " << kVideo << " after \"Open\"";
    EXPECT_GE(colourCount(*first, 6), 6u) << "the window came up without its picture";
    m_rig->control->setCommand(u"close");
}

// At a whole scale of 2 the video's window is twice its size, still centred,
// and every picture pixel fills a 2 x 2 block: enlarged without smoothing.
TEST_F(Display, AtAWholeScaleTheVideoIsEnlargedPixelForPixel) {
    constexpr const char* kVideo = "scaled.avi";  // the test card, 160 x 120, one second
    DesktopSettings settings = discmenu::testing::testDesktop(2);
    MediaRig rig(std::make_shared<DesktopOutputs>(settings));
    std::optional<XWindows::Seen> seen;
    std::atomic<bool> played{false};
    std::thread watcher([&] {
        // Until a look sees the picture drawn (many colours), or the window
        // has gone, or the clip has played without it.
        bool appeared = false;
        pollUntil(
            [&] {
                std::optional<XWindows::Seen> look = m_x.findByTitle(kVideo);
                if (!look) return appeared || played;
                appeared = true;
                seen = std::move(look);
                return colourCount(*seen, 16) > 8;
            },
            kPatience, 5ms);
    });
    rig.playWaited(u"AviVideo", kVideo);
    played = true;
    watcher.join();

    EXPECT_FALSE(rig.control->lastError()) << rig.lastErrorText();
    ASSERT_TRUE(seen) << "no window titled " << kVideo << " while the clip played";
    ASSERT_EQ(seen->width, 320);
    ASSERT_EQ(seen->height, 240);
    EXPECT_NEAR(seen->x, (m_x.screenWidth() - 320) / 2, 40);
    EXPECT_NEAR(seen->y, (m_x.screenHeight() - 240) / 2, 40);
    const std::size_t stride = seen->pixels.size() / 240;  // 32 bits to the pixel
    ASSERT_GE(stride, 320u * 4);
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* at = &seen->pixels[std::size_t(y) * stride + std::size_t(x) * 4];
        return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16;
    };
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 240; y += 2)
        for (int x = 0; x < 320; x += 2) {
            colours.insert(pixel(x, y));
            ASSERT_TRUE(pixel(x + 1, y) == pixel(x, y) && pixel(x, y + 1) == pixel(x, y) &&
                        pixel(x + 1, y + 1) == pixel(x, y))
                << "the 2 x 2 block at " << x << "," << y << " is not one colour";
        }
    EXPECT_GT(colours.size(), 8u) << "the window shows no picture";
}

// Streams this process has open on the sound server named by PULSE_SERVER;
// -1 when the server cannot be asked.
int ourSoundStreams() {
    const Outcome listed = run({.argv = {"pactl", "list", "sink-inputs"}});
    if (listed.exitStatus != 0) return -1;
    const std::string ours = "application.process.id = \"" + std::to_string(getpid()) + "\"";
    int streams = 0;
    for (std::size_t at = listed.out.find(ours); at != std::string::npos;
         at = listed.out.find(ours, at + ours.size()))
        ++streams;
    return streams;
}

// Both outputs at once: what the menu itself uses.
class WholeDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        const char* server = std::getenv("PULSE_SERVER");
        if (display == nullptr || *display == '\0' || server == nullptr || *server == '\0')
            GTEST_SKIP() << "DISPLAY or PULSE_SERVER is not set (the test command starts Xvfb "
                            "and a PulseAudio server)";
        m_rig = std::make_unique<MediaRig>(
            std::make_shared<DesktopOutputs>(discmenu::testing::testDesktop(1)));
    }

    std::unique_ptr<MediaRig> m_rig;
};

// Clips cut short at every moment of their start-up (the greeting cut by a
// click, the menu ending while a clip plays) are torn down while GStreamer,
// the sound server's stream and the video window are still being set up.
// Each must go without a trace: no failure, no stream left on the server,
// no thread or descriptor piling up.
TEST_F(WholeDesktop, ClipsCutShortAtAnyMomentLeaveNothingBehind) {
    enum class CutBy { NextOpen, Close };
    struct Cut {
        const char16_t* deviceType;
        const char* file;
        CutBy by;
    };
    constexpr Cut kCuts[] = {
        {u"WaveAudio", "tone_1250.WAV", CutBy::NextOpen},
        {u"WaveAudio", "pcm16_stereo_44100.WAV", CutBy::Close},
        {u"AviVideo", "cinepak_sound.avi", CutBy::NextOpen},
        {u"WaveAudio", "ima_stereo_512.WAV", CutBy::NextOpen},
        {u"AviVideo", "msvideo1_sound.avi", CutBy::Close},
    };
    // One warm-up clip, so that GStreamer's and the server's one-off set-up
    // is not counted as piling up.
    m_rig->playWaited(u"WaveAudio", "pcm8_mono_8000.WAV");
    const pid_t self = getpid();
    const int threadsBefore = proc::threads(self).value();
    const int descriptorsBefore = proc::openDescriptors(self).value();

    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        const Cut& cut = kCuts[round % std::size(kCuts)];
        m_rig->startBackground(cut.deviceType, cut.file);
        std::this_thread::sleep_for(milliseconds(round * 37 % 150));  // 0 to 148 ms, spread
        if (cut.by == CutBy::Close) m_rig->control->setCommand(u"close");
        ASSERT_FALSE(m_rig->control->lastError())
            << "round " << round << ": " << m_rig->lastErrorText();
    }
    m_rig->control->setCommand(u"close");
    m_rig.reset();

    EXPECT_TRUE(pollUntil([] { return ourSoundStreams() == 0; }))
        << ourSoundStreams() << " streams of ours are left on the sound server";
    // GLib keeps a few idle threads for reuse; a thread or a connection per
    // clip would be dozens.
    EXPECT_TRUE(pollUntil([&] { return proc::threads(self).value() <= threadsBefore + 4; }))
        << proc::threads(self).value() << " threads, " << threadsBefore << " before";
    EXPECT_LE(proc::openDescriptors(self).value(), descriptorsBefore + 2);
}

}  // namespace
}  // namespace discmenu::testing

// A waited clip is heard whole at the sound server before its call returns,
// whatever its format and rate: on the test desktop's null sink, as its
// monitor records it, the clip's tone lasts the clip's length, and the clip
// that the next call plays begins only after it. The server's own timeline
// (the recording's samples) is what is compared, never the wall clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ClipPlayer.h"
#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/posix/drive/DiscDrive.h"
#include "tests/media/MediaRig.h"
#include "tests/media/MonitorTape.h"
#include "tests/media/TestDesktop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::testing {
namespace {

struct ClipFormat {
    const char* name;
    int rate;      // samples per second
    int channels;
    const char* codec;  // ffmpeg's encoder
};

void PrintTo(const ClipFormat& format, std::ostream* os) { *os << format.name; }

// The formats of the time, at the rates they came in.
const ClipFormat kFormats[] = {
    {"pcm8_mono_11025", 11025, 1, "pcm_u8"},
    {"pcm8_mono_8000", 8000, 1, "pcm_u8"},
    {"pcm16_stereo_22050", 22050, 2, "pcm_s16le"},
    {"pcm16_stereo_44100", 44100, 2, "pcm_s16le"},
    {"ima_mono_22050", 22050, 1, "adpcm_ima_wav"},
    {"ms_mono_11025", 11025, 1, "adpcm_ms"},
    {"mulaw_mono_8000", 8000, 1, "pcm_mulaw"},
};

// The clip's tone, and the one of the clip that follows it: on bins of the
// tape's 10 ms blocks, below the 4000 Hz that 8000 Hz clips can hold, and
// far from the tones of the other tests, which may play on the same server
// meanwhile. ffmpeg makes them at an eighth of full scale.
constexpr double kClipHz = 2700;
constexpr double kNextHz = 3300;
constexpr double kAmplitude = 32767.0 / 8;
constexpr int kClipMs = 800;
constexpr int kNextMs = 300;

// A waited clip, then the next one, on one control of the desktop's outputs.
class WaitedClipEnd : public ::testing::TestWithParam<ClipFormat> {
protected:
    void SetUp() override {
        const std::string server = testPulseServer();
        if (server.empty()) GTEST_SKIP() << "no sound server: run under tools/with-desktop";
        const ClipFormat& format = GetParam();
        makeTone("clip.WAV", kClipHz, kClipMs, format.rate, format.channels, format.codec);
        makeTone("next.WAV", kNextHz, kNextMs, 22050, 1, "pcm_s16le");
        ASSERT_TRUE(m_tape.start(server, "discmenu_null.monitor")) << m_tape.failure();
    }

    void makeTone(const std::string& name, double hz, int ms, int rate, int channels,
                  const char* codec) {
        const Outcome made = run({.argv = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi",
                                           "-i",
                                           "sine=frequency=" + std::to_string(int(hz)) +
                                               ":sample_rate=" + std::to_string(rate) +
                                               ":duration=" + std::to_string(ms / 1000.0),
                                           "-ac", std::to_string(channels), "-c:a", codec,
                                           (m_folder.path() / name).string()}});
        ASSERT_EQ(made.exitStatus, 0) << "ffmpeg could not make " << name << ": " << made.err;
    }

    void playWaited(const char16_t* file) {
        ClipPlayer::PlayWaitedClip(m_control, u"WaveAudio", file, NotifyFirst::No, WaitOnOpen::Yes);
        ASSERT_FALSE(m_control.lastError()) << m_control.lastError()->what();
    }

    ScratchFolder m_folder{"discmenu-waited-end"};
    DiscDrive m_drive{m_folder.path()};
    std::shared_ptr<DesktopOutputs> m_outputs = [] {
        DesktopSettings settings = testDesktop(1);
        settings.pulseDevice = "discmenu_null";
        return std::make_shared<DesktopOutputs>(settings);
    }();
    GstMultimediaControl m_control{m_drive, m_outputs};
    MonitorTape m_tape;
};

TEST_P(WaitedClipEnd, IsHeardWholeBeforeTheNextClipStarts) {
    // A sound first, as the menu plays its greeting first: the first stream
    // that a freshly started null sink plays was seen to lose a fifth of a
    // second, whoever plays it.
    playWaited(u"\\next.WAV");
    playWaited(u"\\clip.WAV");
    playWaited(u"\\next.WAV");

    // The monitor hands its recording on half a second at a time, after the
    // sink's latency; wait until the next clip has been heard and ended.
    std::vector<ToneRun> next;
    EXPECT_TRUE(pollUntil([&] {
        next = runsOf(m_tape.toneBlocks(kNextHz, kAmplitude));
        return next.size() >= 2 &&
               m_tape.toneBlocks(kNextHz, kAmplitude).size() >= next.back().first + next.back().length + 20;
    })) << "the clip after it was not heard to its end";
    const std::vector<ToneRun> clip = runsOf(m_tape.toneBlocks(kClipHz, kAmplitude));

    ASSERT_EQ(clip.size(), 1u) << "the clip's tone was heard in " << clip.size() << " pieces";
    ASSERT_EQ(next.size(), 2u) << "the other clip's tone was heard in " << next.size()
                               << " pieces, for two plays";
    // Its length within two 10 ms blocks: one partly filled at either end.
    const int heardMs = int(clip.front().length) * 10;
    EXPECT_NEAR(heardMs, kClipMs, 20) << "the server played " << heardMs << " ms of a "
                                      << kClipMs << " ms clip";
    // At most the block in which one ends and the other begins is shared.
    EXPECT_LE(clip.front().first + clip.front().length, next.back().first + 1)
        << "the next clip began before this one had been heard to its end";
}

std::string formatName(const ::testing::TestParamInfo<ClipFormat>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(ByFormat, WaitedClipEnd, ::testing::ValuesIn(kFormats), formatName);

}  // namespace
}  // namespace discmenu::testing

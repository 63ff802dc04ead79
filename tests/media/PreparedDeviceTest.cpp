// A device prepared ahead of its "Open", on the test outputs: the "Open" of
// the same clip takes it over instead of building a second pipeline, it
// plays nothing before "play", its failure is recorded at "Open" exactly as
// the control's own open records it, and a device that no "Open" takes
// leaves nothing behind. Clips prepared one after another (the opening
// video, then the greeting) are each taken over at their own "Open".

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/pipeline/PreparedDevice.h"
#include "platform/media/pipeline/SoundDecoders.h"
#include "tests/media/MediaRig.h"

namespace discmenu::testing {
namespace {

constexpr const char* kVideo = "cinepak_sound.avi";  // one second, 15 pictures, sound
// How long nothing must move before "play" for a test to take it that
// nothing will: a preparation that went on playing would have shown by
// then. (What a test waits for, it waits for with the usual patience.)
constexpr auto kSettle = milliseconds(1500);

class Preparation : public ::testing::Test {
protected:
    std::shared_ptr<PreparedDevice> prepare(std::u16string_view deviceType, const std::string& name,
                                            std::shared_ptr<MediaOutputs> outputs) {
        return std::make_shared<PreparedDevice>(m_rig.drive, deviceType, rootRelative(name), outputs);
    }
    // The rig's control, now with the prepared device.
    void giveControl(std::shared_ptr<PreparedDevice> prepared) {
        m_rig.control = std::make_unique<GstMultimediaControl>(m_rig.drive, m_rig.outputs, prepared);
    }
    GstMultimediaControl& control() { return *m_rig.control; }

    MediaRig m_rig;
};

TEST_F(Preparation, ItsOpenTakesTheDeviceOverAndNothingPlaysBeforePlay) {
    giveControl(prepare(u"AviVideo", kVideo, m_rig.outputs));
    ASSERT_TRUE(pollUntil([&] { return m_rig.outputs->sinks().size() == 2; }));
    std::this_thread::sleep_for(kSettle);
    const auto sinks = m_rig.outputs->sinks();
    const std::uint64_t pictures = sinks[0]->pictures + sinks[1]->pictures;
    const std::uint64_t samples = sinks[0]->samples + sinks[1]->samples;
    const MediaReference whole = referenceOf(kVideo);
    EXPECT_LE(pictures, 2u) << "pictures went on before \"play\"";
    EXPECT_LT(samples, std::uint64_t(whole.samples) / 4) << "sound went on before \"play\"";

    m_rig.open(u"AviVideo", kVideo);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(m_rig.outputs->sinks().size(), 2u) << "the \"Open\" built a pipeline of its own";
    EXPECT_EQ(sinks[0]->pictures + sinks[1]->pictures, pictures) << "\"Open\" started playing";
    EXPECT_EQ(sinks[0]->samples + sinks[1]->samples, samples) << "\"Open\" started playing";

    control().setWait(true);
    control().setCommand(u"play");
    EXPECT_EQ(sinks[0]->pictures + sinks[1]->pictures, std::uint64_t(whole.pictures));
    EXPECT_EQ(sinks[0]->samples + sinks[1]->samples, std::uint64_t(whole.samples));
    control().setCommand(u"close");
    EXPECT_EQ(m_rig.outputs->liveSinks(), 0);
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

struct FailingClip {
    const char* name;
    const char16_t* deviceType;
    const char* file;
};

void PrintTo(const FailingClip& c, std::ostream* os) { *os << c.name; }

// GStreamer numbers its elements ("avidemux7") in the reasons it gives.
std::string withoutDigits(std::string text) {
    std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
    return text;
}

class PreparedFailure : public Preparation, public ::testing::WithParamInterface<FailingClip> {};

// Nothing is said while preparing; the "Open" then records the failure in
// the very words of an "Open" that had nothing prepared, once.
TEST_P(PreparedFailure, IsRecordedAtOpenAsTheControlsOwn) {
    const FailingClip& c = GetParam();
    const std::string duringPreparation = stderrOf([&] {
        giveControl(prepare(c.deviceType, c.file, m_rig.outputs));
        std::this_thread::sleep_for(kSettle / 3);  // a failure comes far sooner than a device
    });
    EXPECT_EQ(duringPreparation, "");
    const std::string atOpen = stderrOf([&] { m_rig.playWaited(c.deviceType, c.file); });
    ASSERT_TRUE(control().lastError()) << "no failure recorded";
    const std::string prepared = m_rig.lastErrorText();
    const ErrorNumber number = control().lastError()->number();
    EXPECT_EQ(std::count(atOpen.begin(), atOpen.end(), '\n'), 1) << atOpen;
    EXPECT_FALSE(control().isOpen());

    giveControl(nullptr);
    stderrOf([&] { m_rig.playWaited(c.deviceType, c.file); });
    ASSERT_TRUE(control().lastError());
    EXPECT_EQ(withoutDigits(prepared), withoutDigits(m_rig.lastErrorText()));
    EXPECT_EQ(number, control().lastError()->number());
}

const FailingClip kFailing[] = {
    {"Missing", u"AviVideo", "no_such_file.avi"},
    {"AWaveAsAVideo", u"AviVideo", "pcm16_mono_11025.WAV"},
    {"Garbage", u"AviVideo", "garbage.avi"},
    {"CutInTheHeader", u"AviVideo", "cut_header.avi"},
    {"NoSuchDevice", u"Sequencer", "cinepak_sound.avi"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PreparedFailure, ::testing::ValuesIn(kFailing),
                         [](const ::testing::TestParamInfo<FailingClip>& info) { return std::string(info.param.name); });

// Another clip, or the same clip on other outputs: the prepared device goes
// at that "Open", and the control opens its own.
TEST_F(Preparation, AnyOtherOpenFreesItAndOpensItsOwn) {
    struct Row {
        const char* name;
        const char16_t* deviceType;
        const char* file;
        bool sameOutputs;  // the control's outputs are those prepared on
    };
    const Row rows[] = {
        {"another file", u"WaveAudio", "pcm16_mono_11025.WAV", true},
        {"other outputs", u"AviVideo", kVideo, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto outputs = std::make_shared<CountingOutputs>();
        const auto preparedOn = row.sameOutputs ? outputs : std::make_shared<CountingOutputs>();
        m_rig.control = std::make_unique<GstMultimediaControl>(
            m_rig.drive, outputs, prepare(u"AviVideo", kVideo, preparedOn));
        ASSERT_TRUE(pollUntil([&] { return preparedOn->sinks().size() == 2; }));
        const auto preparedSinks = preparedOn->sinks();

        m_rig.playWaited(row.deviceType, row.file);
        for (const auto& sink : preparedSinks)
            EXPECT_TRUE(sink->freed) << "the prepared device outlived another \"Open\"";
        ASSERT_GT(outputs->sinks().size(), row.sameOutputs ? 2u : 0u) << "the control opened nothing";
        std::uint64_t played = 0;
        for (const auto& sink : outputs->sinks()) played += sink->samples + sink->pictures;
        EXPECT_GT(played, 0u) << "the control's own device played nothing";
        EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
    }
}

// The greeting, in each of the disc's sound formats, prepared behind the
// opening video on the same thread while the video plays. The video's
// "Open" takes the video over. A greeting that plays is checked (opened,
// its decoder loaded) and let go while the video plays, not held: the sound
// server would place a sound held that long as far into its stream. Its own
// "Open" opens it afresh, and it plays whole. One that cannot be played
// says nothing until its "Open", and fails there, once, in the words of an
// "Open" that had nothing prepared.
struct GreetingRow {
    const char* name;
    const char* file;
    bool plays;
};

void PrintTo(const GreetingRow& row, std::ostream* os) { *os << row.name; }

class PreparedGreeting : public Preparation, public ::testing::WithParamInterface<GreetingRow> {};

TEST_P(PreparedGreeting, IsTakenOverOrFailsAtItsOwnOpen) {
    const GreetingRow& row = GetParam();
    giveControl(std::make_shared<PreparedDevice>(
        m_rig.drive,
        std::vector<PreparedDevice::Clip>{{u"AviVideo", rootRelative(kVideo)},
                                          {u"WaveAudio", rootRelative(row.file)}},
        m_rig.outputs));
    const std::string duringVideo = stderrOf([&] { m_rig.playWaited(u"AviVideo", kVideo); });
    EXPECT_EQ(duringVideo, "") << "the greeting's preparation spoke before its \"Open\"";
    EXPECT_EQ(control().failureCount(), 0) << m_rig.lastErrorText();
    const std::size_t videoSinks = 2;  // cinepak_sound.avi: pictures and sound
    if (row.plays) {
        ASSERT_TRUE(pollUntil([&] {
            const auto sinks = m_rig.outputs->sinks();
            return sinks.size() == videoSinks + 1 && sinks.back()->freed;
        }))
            << "the greeting was not checked while the video played, or is held prerolled";
    }
    const std::size_t sinksBefore = m_rig.outputs->sinks().size();

    const std::string atOpen = stderrOf([&] { m_rig.open(u"WaveAudio", row.file); });
    if (row.plays) {
        EXPECT_EQ(atOpen, "");
        EXPECT_TRUE(control().isOpen()) << m_rig.lastErrorText();
        EXPECT_EQ(m_rig.outputs->sinks().size(), sinksBefore + 1) << "its \"Open\" did not open it afresh";
        control().setWait(true);
        control().setCommand(u"play");
        const auto greeting = m_rig.outputs->sinks().back();
        EXPECT_EQ(greeting->samples, std::uint64_t(referenceOf(row.file).samples));
        EXPECT_EQ(control().failureCount(), 0) << m_rig.lastErrorText();
        return;
    }
    EXPECT_EQ(std::count(atOpen.begin(), atOpen.end(), '\n'), 1) << atOpen;
    ASSERT_EQ(control().failureCount(), 1) << "the failure was not recorded at the greeting's \"Open\"";
    EXPECT_FALSE(control().isOpen());
    const std::string prepared = m_rig.lastErrorText();
    const ErrorNumber number = control().lastError()->number();

    giveControl(nullptr);
    stderrOf([&] { m_rig.open(u"WaveAudio", row.file); });
    ASSERT_TRUE(control().lastError());
    EXPECT_EQ(withoutDigits(prepared), withoutDigits(m_rig.lastErrorText()));
    EXPECT_EQ(number, control().lastError()->number());
}

const GreetingRow kGreetings[] = {
    {"Pcm8", "pcm8_mono_22050.WAV", true},
    {"Pcm8CutInTheHeader", "cut_pcm8_mono_22050.WAV", false},
    {"Pcm8Missing", "no_such_pcm8.WAV", false},
    {"Pcm16", "pcm16_mono_11025.WAV", true},
    {"Pcm16CutInTheHeader", "cut_pcm16_mono_11025.WAV", false},
    {"Pcm16Missing", "no_such_pcm16.WAV", false},
    {"ImaAdpcm", "ima_mono_512.WAV", true},
    {"ImaAdpcmCutInTheHeader", "cut_ima_mono_512.WAV", false},
    {"ImaAdpcmMissing", "no_such_ima.WAV", false},
    {"MsAdpcm", "ms_mono_512.WAV", true},
    {"MsAdpcmCutInTheHeader", "cut_ms_mono_512.WAV", false},
    {"MsAdpcmMissing", "no_such_ms.WAV", false},
    {"Mp3InWave", "mp3_mono_22050.WAV", true},
    {"Mp3InWaveCutInTheHeader", "cut_mp3_mono_22050.WAV", false},
    {"Mp3InWaveNoSoundInItsData", "damaged_mp3_mono_22050.WAV", false},
    {"Mp3InWaveMissing", "no_such_mp3.WAV", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, PreparedGreeting, ::testing::ValuesIn(kGreetings),
                         [](const ::testing::TestParamInfo<GreetingRow>& info) { return std::string(info.param.name); });

TEST_F(Preparation, ADeviceNeverTakenLeavesNothingBehind) {
    auto prepared = prepare(u"AviVideo", kVideo, m_rig.outputs);
    ASSERT_TRUE(pollUntil([&] { return m_rig.outputs->sinks().size() == 2; }));
    prepared.reset();
    EXPECT_EQ(m_rig.outputs->liveSinks(), 0);
}

// The decoders loaded ahead are those a device then picks, and none of them
// is gst-libav's, whose loading costs more than what it saves: MP3 goes to
// mpg123audiodec, which ties with avdec_mp3 on rank unless raised.
TEST(SoundDecoders, LoadedAheadWithoutGstLibav) {
    GstElementFactory* mpg123 = gst_element_factory_find("mpg123audiodec");
    if (mpg123 == nullptr) GTEST_SKIP() << "mpg123audiodec is not installed";
    gst_object_unref(mpg123);
    const std::vector<std::string> names = soundDecoderFactories();
    for (const std::string& name : names) EXPECT_FALSE(name.starts_with("avdec_")) << name;
    EXPECT_NE(std::find(names.begin(), names.end(), "mpg123audiodec"), names.end());
}

}  // namespace
}  // namespace discmenu::testing

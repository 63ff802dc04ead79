// The control's commands on the test outputs: what Wait does and does not
// hold, the background clip, a new "Open" over a clip still playing, and
// what "close" and destruction leave behind (nothing).
//
// Whether a call waited for its clip's end is told by what it leaves
// behind (every sample at the sink, or no stall recorded on a sink that
// never takes the end), never by the time it took. How soon a call returns
// is measured in bench/media.

#include <gtest/gtest.h>

#include "platform/media/clip/MediaLimits.h"
#include "tests/media/MediaRig.h"

namespace discmenu::testing {
namespace {

// The one-second test clip and its length.
constexpr const char* kSecond = "second.WAV";
constexpr auto kSecondLength = milliseconds(1000);
constexpr std::uint64_t kSecondSamples = 22050;

class Commands : public ::testing::Test {
protected:
    MediaRig m_rig;
    GstMultimediaControl& control() { return *m_rig.control; }
};

// Held for the clip's length (the least it may hold, by its promise), and
// ended by the clip's end: a wait ended by the stall limit is a failure.
TEST_F(Commands, WaitedPlayHoldsTheCallerUntilTheClipHasPlayedToItsEnd) {
    m_rig.open(u"WaveAudio", kSecond);
    control().setWait(true);
    const auto elapsed = timed([&] { control().setCommand(u"play"); });
    EXPECT_GE(elapsed, kSecondLength);
    EXPECT_EQ(m_rig.onlySink()->samples, kSecondSamples);  // all of it, before returning
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

TEST_F(Commands, BackgroundClipReturnsWhileItPlaysAndPlaysOnToItsEnd) {
    m_rig.startBackground(u"WaveAudio", kSecond);
    const auto sink = m_rig.onlySink();
    EXPECT_TRUE(control().isOpen());
    EXPECT_TRUE(pollUntil([&] { return sink->samples == kSecondSamples; }))
        << sink->samples << " of " << kSecondSamples << " samples played";
    EXPECT_TRUE(control().isOpen());  // no close follows a background clip
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

TEST_F(Commands, WaitHoldsTheNextCommandOnly) {
    m_rig.open(u"WaveAudio", kSecond);  // Wait True is spent on "Open"
    control().setCommand(u"play");

    control().setWait(true);
    control().setCommand(u"play");  // already playing: waits for its end
    EXPECT_EQ(m_rig.onlySink()->samples, kSecondSamples);
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

// A waited "play" of a clip already at its end has nothing to wait for: it
// neither plays the clip again nor waits until the stall limit ends it
// (which records a failure).
TEST_F(Commands, PlayAfterTheEndPlaysNothingAndReturns) {
    m_rig.open(u"WaveAudio", "pcm16_mono_11025.WAV");
    control().setWait(true);
    control().setCommand(u"play");
    const std::uint64_t played = m_rig.onlySink()->samples;
    control().setWait(true);
    control().setCommand(u"play");
    EXPECT_EQ(m_rig.onlySink()->samples, played);
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

TEST_F(Commands, OpenOverAPlayingClipStopsItAndPlaysTheNewOneWhole) {
    m_rig.startBackground(u"WaveAudio", kSecond);
    const auto greeting = m_rig.onlySink();
    ASSERT_TRUE(pollUntil([&] { return greeting->samples > 0; }));

    m_rig.playWaited(u"WaveAudio", "pcm16_mono_11025.WAV");

    const auto sinks = m_rig.outputs->sinks();
    ASSERT_EQ(sinks.size(), 2u);
    EXPECT_TRUE(greeting->freed);
    EXPECT_EQ(sinks[1]->othersLive, 0);  // stopped before the new clip's output was made
    EXPECT_LT(greeting->samples, kSecondSamples);
    EXPECT_EQ(sinks[1]->samples, referenceOf("pcm16_mono_11025.WAV").samples);
    EXPECT_EQ(m_rig.outputs->liveSinks(), 0);
    EXPECT_FALSE(control().isOpen());
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

// A clip left open after it has played to its end, as the greeting is when
// a category button is clicked after it. A sound makes no more sound, and
// is freed only once the next clip has played: its output (for a sound
// server, the connection and its thread) is still there when the new
// clip's is made, instead of being ended just before it is made again. A
// video goes at "Open", as before, so that its window does not stay.
TEST_F(Commands, AClipPlayedToItsEndGoesAtTheNextOpenUnlessItIsASound) {
    struct Case {
        std::u16string_view deviceType;
        const char* file;
        int outputs;           // the first clip's
        bool keptUntilPlayed;  // the first clip's outputs, past the next "Open"
    };
    for (const Case& played : {Case{u"WaveAudio", "pcm16_mono_11025.WAV", 1, true},
                               Case{u"AviVideo", "cinepak_sound.avi", 2, false}}) {
        SCOPED_TRACE(std::string(played.file));
        MediaRig rig;
        rig.startBackground(played.deviceType, played.file);
        rig.control->setWait(true);
        rig.control->setCommand(u"play");  // waits for the end of the clip already playing
        ASSERT_FALSE(rig.control->lastError()) << rig.lastErrorText();

        rig.open(u"WaveAudio", "pcm16_mono_11025.WAV");
        const auto sinks = rig.outputs->sinks();
        ASSERT_EQ(sinks.size(), static_cast<std::size_t>(played.outputs) + 1);
        const auto& next = sinks.back();
        EXPECT_EQ(next->othersLive, played.keptUntilPlayed ? played.outputs : 0);
        EXPECT_EQ(rig.outputs->liveSinks(), played.keptUntilPlayed ? played.outputs + 1 : 1);

        rig.control->setWait(true);
        rig.control->setCommand(u"play");
        EXPECT_EQ(next->samples, referenceOf("pcm16_mono_11025.WAV").samples);
        EXPECT_EQ(rig.outputs->liveSinks(), 1);  // the new clip's alone
        rig.control->setCommand(u"close");
        EXPECT_EQ(rig.outputs->liveSinks(), 0);
        EXPECT_FALSE(rig.control->lastError()) << rig.lastErrorText();
    }
}

// Nothing is left behind by a sound kept past an "Open" that failed: the
// "play" that finds nothing open, "close" and the control's end free it.
TEST_F(Commands, ASoundKeptPastAFailedOpenIsFreedByPlayCloseOrTheEnd) {
    for (const std::u16string_view freeing : {u"play", u"close", u"end"}) {
        SCOPED_TRACE(std::string(freeing.begin(), freeing.end()));
        MediaRig rig;
        rig.startBackground(u"WaveAudio", "pcm16_mono_11025.WAV");
        rig.control->setWait(true);
        rig.control->setCommand(u"play");
        stderrOf([&] { rig.open(u"WaveAudio", "no-such-file.WAV"); });
        ASSERT_TRUE(rig.control->lastError());
        if (freeing == u"end") rig.control.reset();
        else rig.control->setCommand(freeing);
        EXPECT_EQ(rig.outputs->liveSinks(), 0);
    }
}

TEST_F(Commands, CloseStopsTheClipAndFreesItsOutputs) {
    m_rig.startBackground(u"WaveAudio", kSecond);
    const auto sink = m_rig.onlySink();
    control().setCommand(u"close");
    EXPECT_FALSE(control().isOpen());
    EXPECT_TRUE(sink->freed);
    const std::uint64_t played = sink->samples;
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(sink->samples, played);
}

TEST_F(Commands, DestroyingTheControlStopsItsClip) {
    m_rig.startBackground(u"AviVideo", "cinepak_sound.avi");
    EXPECT_EQ(m_rig.outputs->liveSinks(), 2);
    m_rig.control.reset();
    EXPECT_EQ(m_rig.outputs->liveSinks(), 0);
}

TEST_F(Commands, PlayAndCloseWithNothingOpenDoNothing) {
    control().setWait(true);
    control().setCommand(u"play");
    control().setCommand(u"close");
    EXPECT_TRUE(m_rig.outputs->sinks().empty()) << "an output was made";
    EXPECT_FALSE(control().isOpen());
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
}

TEST_F(Commands, LetterCaseOfACommandMatters) {
    m_rig.open(u"WaveAudio", kSecond);
    const std::string printed = stderrOf([&] { control().setCommand(u"Play"); });
    ASSERT_TRUE(control().lastError());
    EXPECT_EQ(control().lastError()->number(), ErrorNumber::InternalError);
    EXPECT_NE(printed.find("\"Play\""), std::string::npos) << printed;
    EXPECT_TRUE(control().isOpen());
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(m_rig.onlySink()->samples, 0u);  // nothing started playing
}

TEST_F(Commands, LetterCaseOfADeviceTypeDoesNot) {
    m_rig.playWaited(u"waveaudio", "pcm16_mono_11025.WAV");
    EXPECT_FALSE(control().lastError()) << m_rig.lastErrorText();
    EXPECT_EQ(m_rig.onlySink()->samples, referenceOf("pcm16_mono_11025.WAV").samples);
}

TEST_F(Commands, NormalRunPrintsNothing) {
    const std::string printed = stderrOf([&] {
        m_rig.playWaited(u"WaveAudio", "ima_stereo_512.WAV");
        m_rig.playWaited(u"AviVideo", "cinepak_sound.avi");
        m_rig.startBackground(u"WaveAudio", "pcm16_mono_11025.WAV");
        control().setCommand(u"close");
    });
    EXPECT_EQ(printed, "");
}

// Calls that do not wait return while their clip can never end: the sound
// server takes two buffers and hangs. A call that waited would be ended by
// the stall limit, which records the failure.
TEST(StalledOutput, HoldsNoUnwaitedCall) {
    CountingOutputs::Options options;
    options.stallAfterBuffers = 2;
    MediaRig rig(options);
    rig.startBackground(u"WaveAudio", kSecond);
    EXPECT_FALSE(rig.control->lastError()) << "the background clip waited: " << rig.lastErrorText();
    EXPECT_TRUE(rig.control->isOpen());
    rig.control->setCommand(u"close");

    rig.open(u"WaveAudio", kSecond);  // Wait True is spent on "Open"
    rig.control->setCommand(u"play");
    EXPECT_FALSE(rig.control->lastError()) << "the unwaited play waited: " << rig.lastErrorText();
    rig.control->setCommand(u"close");
}

// A sound server that takes some sound and then hangs: the waited play
// gives up once nothing has moved for the stall limit, and not before.
TEST(StalledOutput, EndsAWaitedPlayAfterTheStallLimit) {
    CountingOutputs::Options options;
    options.stallAfterBuffers = 2;
    MediaRig rig(options);
    Clock::duration elapsed{};
    stderrOf([&] { elapsed = timed([&] { rig.playWaited(u"WaveAudio", kSecond); }); });
    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::DeviceUnavailable);
    EXPECT_NE(rig.lastErrorText().find("stalled"), std::string::npos) << rig.lastErrorText();
    EXPECT_GE(elapsed, kStallLimit);
    EXPECT_LE(rig.onlySink()->buffers, 2u) << "the output took buffers after it had stalled";
    EXPECT_EQ(rig.outputs->liveSinks(), 0);
}

}  // namespace
}  // namespace discmenu::testing

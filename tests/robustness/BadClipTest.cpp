// The real menu on a disc whose clips are bad: cut short, empty, noise, of
// the other type, with headers that lie, or very long. Whatever the file,
// the menu neither crashes nor hangs: a waited clip holds it until the sound
// the file truly holds has played, and is ended by the end of that sound or
// by a failure found in the file, never by a time limit (a wait for the
// sound that a lying header claims would end at the stall limit); a
// background clip holds nothing, and the menu then goes on and ends cleanly
// by its exit button.
//
// Times are measured from just before the click (or the start) to the end of
// the look that first saw the menu go on, so they can only come out longer
// than the truth: the lower bounds cannot fail a correct menu. How long
// after the sound the menu goes on is printed as a figure, not asserted.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "tests/support/FaultLines.h"
#include "tests/support/menu/MenuSurvey.h"
#include "tests/support/menu/MenuTest.h"
#include "tests/robustness/ScratchDisc.h"
#include "tests/support/SilentStream.h"
#include "base/Text.h"

namespace discmenu::robustness {
namespace {

using soak::menuSurvey;
using e2e::Clock;
using Seconds = std::chrono::duration<double>;

// How much of the sound the sound server may still hold back when the menu
// learns that the clip has ended (its clock against the test's).
constexpr Seconds kEarly{0.05};

struct BadClip {
    const char* name;
    const Clip* clip;   // which of the menu's clips is bad
    Bytes (*make)();    // its file
    double atLeast;     // seconds: the sound that must have played before the menu goes on
    double atMost;      // seconds: the most sound the file holds
};

void PrintTo(const BadClip& row, std::ostream* out) { *out << row.name; }

enum class Width { Bits16, Bits32 };

// The 2 s PCM tone (22050 Hz, 16-bit mono), whose length is exact to the
// sample, with one header field of it made to lie.
Bytes toneWith(std::size_t WaveLayout::*field, std::size_t offset, std::uint32_t value, Width width) {
    const Bytes tone = madeClip("tone.wav");
    const std::size_t at = waveLayout(tone).*field + offset;
    return width == Width::Bits16 ? withField16(tone, at, static_cast<std::uint16_t>(value))
                                  : withField32(tone, at, value);
}

constexpr std::uint32_t kToneByteRate = 44100;  // bytes per second
constexpr std::uint32_t kToneBytes = 88200;     // its 2 s of sound

// For the greeting, the time measured is that of the category click after
// the start-up (its sound a 0.1 s blip): a background clip holds nothing.
const BadClip kBadClips[] = {
    {"VideoCutInHalf", &clips::kOpeningVideo, [] { const Bytes avi = madeClip("opening.avi"); return firstBytes(avi, avi.size() / 2); }, 0, 0.54},
    {"VideoEmpty", &clips::kOpeningVideo, [] { return Bytes(); }, 0, 0},
    {"VideoNoise", &clips::kOpeningVideo, [] { return noise(40000, 1); }, 0, 0},
    {"VideoIsAWave", &clips::kOpeningVideo, [] { return madeClip("tone.wav"); }, 0, 2.0},
    {"GreetingNoise", &clips::kGreetingSound, [] { return noise(20000, 2); }, 0.1, 0.1},
    {"GreetingEmpty", &clips::kGreetingSound, [] { return Bytes(); }, 0.1, 0.1},
    {"CategoryCutInHalf", &clips::kCategorySound, [] { return cutSound(madeClip("tone.wav"), 0.5); }, 1.0, 1.0},
    {"CategoryCutInTheHeader", &clips::kCategorySound, [] { return firstBytes(madeClip("tone.wav"), 30); }, 0, 0},
    {"CategoryEmpty", &clips::kCategorySound, [] { return Bytes(); }, 0, 0},
    {"CategoryNoise", &clips::kCategorySound, [] { return noise(kToneBytes, 3); }, 0, 0},
    {"CategoryIsAVideo", &clips::kCategorySound, [] { return madeClip("opening.avi"); }, 0, 0.54},
    {"CategoryDataLengthTooLong", &clips::kCategorySound, [] { return toneWith(&WaveLayout::dataLength, 0, 16 * kToneBytes, Width::Bits32); }, 2.0, 2.0},
    {"CategoryDataLengthUnbounded", &clips::kCategorySound, [] { return toneWith(&WaveLayout::dataLength, 0, 0xFFFFFFFF, Width::Bits32); }, 2.0, 2.0},
    {"CategoryDataLengthTooShort", &clips::kCategorySound, [] { return toneWith(&WaveLayout::dataLength, 0, kToneBytes / 8, Width::Bits32); }, 0.25, 2.0},
    {"CategoryRiffLengthZero", &clips::kCategorySound, [] { return toneWith(&WaveLayout::riffLength, 0, 0, Width::Bits32); }, 0, 2.0},
    {"CategoryByteRateTooHigh", &clips::kCategorySound, [] { return toneWith(&WaveLayout::format, kByteRateField, 4 * kToneByteRate, Width::Bits32); }, 2.0, 2.0},
    {"CategoryByteRateTooLow", &clips::kCategorySound, [] { return toneWith(&WaveLayout::format, kByteRateField, kToneByteRate / 4, Width::Bits32); }, 2.0, 2.0},
    {"CategoryByteRateZero", &clips::kCategorySound, [] { return toneWith(&WaveLayout::format, kByteRateField, 0, Width::Bits32); }, 0, 2.0},
    {"CategoryBlockAlignZero", &clips::kCategorySound, [] { return toneWith(&WaveLayout::format, kBlockAlignField, 0, Width::Bits16); }, 0, 2.0},
    {"CategoryNoChannels", &clips::kCategorySound, [] { return toneWith(&WaveLayout::format, kChannelsField, 0, Width::Bits16); }, 0, 2.0},
    {"CategoryAdpcmNoise", &clips::kCategorySound, [] { return noiseForSound(madeClip("adpcm.wav"), 4); }, 0, 2.04},
    {"CategoryOfTwentySeconds", &clips::kCategorySound, [] { return madeClip("long-20s.wav"); }, 20.0, 20.0},
    {"PictureMp3CutInHalf", &clips::kPictureMenuSound, [] { return cutSound(madeClip("mp3.wav"), 0.5); }, 0, 1.03},
    {"PictureMp3Noise", &clips::kPictureMenuSound, [] { return noiseForSound(madeClip("mp3.wav"), 5); }, 0, 2.05},
    {"ExitEmpty", &clips::kExitSound, [] { return Bytes(); }, 0, 0},
    {"ExitDataLengthTooLong", &clips::kExitSound, [] { return toneWith(&WaveLayout::dataLength, 0, 16 * kToneBytes, Width::Bits32); }, 2.0, 2.0},
};

// The menu started on a copy of the demo disc with one bad clip.
class SpoiltDiscTest : public e2e::MenuTest {
protected:
    void startWith(const Clip& clip, const Bytes& content) {
        m_disc = std::make_unique<ScratchDisc>(scratch() / "disc");
        m_disc->put(clip, content);
        startOnDisc();
    }

    void startWithout(const Clip& clip) {
        m_disc = std::make_unique<ScratchDisc>(scratch() / "disc");
        std::filesystem::remove(m_disc->at(toUtf8(clip.fileName)));
        startOnDisc();
    }

    void startOnDisc() {
        m_silence = std::make_unique<soak::SilentStream>(scratch() / "silence");
        launchMenu({m_disc->root(), e2e::demoDiscs().bin}, m_disc->root());
    }

    // The exit button: the menu ends with status 0, having started nothing
    // the model did not and reported no sanitizer finding. Returns when the
    // button was clicked.
    Clock::time_point endByExitButton() {
        const Clock::time_point clicked = Clock::now();
        EXPECT_TRUE(menu->click(FormId::Form1, e2e::centreOf(*menuSurvey().exitButton)));
        EXPECT_TRUE(menu->endsWithStatus(0));
        EXPECT_TRUE(menu->startedNothingMore());
        EXPECT_TRUE(proc::faultLines(menu->process().standardError()).empty()) << menu->process().standardError();
        return clicked;
    }

private:
    std::unique_ptr<ScratchDisc> m_disc;
    std::unique_ptr<soak::SilentStream> m_silence;  // waited sounds last their length, no more
};

class BadClipTest : public SpoiltDiscTest, public ::testing::WithParamInterface<BadClip> {
protected:
    // The menu has gone on: since `since` it was held at least for the sound
    // that must have played, and no clip of it ended at a time limit (those
    // failures, and no others, name their limit in milliseconds).
    void expectHeld(Clock::time_point since) {
        const Seconds held = Clock::now() - since;
        std::cout << "[ figures  ] " << GetParam().name << ": held " << held.count() << " s for a sound of "
                  << GetParam().atMost << " s at most\n";
        EXPECT_GE(held, Seconds(GetParam().atLeast) - kEarly) << "the menu went on before the sound had played";
        static const std::regex timeLimit("[0-9]+ ms");
        const std::string said = menu->process().standardError();
        EXPECT_FALSE(std::regex_search(said, timeLimit)) << "a clip ended at a time limit: " << said;
    }
};

TEST_P(BadClipTest, HoldsUntilItsRealSoundHasPlayedAndNoLimitEndsIt) {
    const Clip* clip = GetParam().clip;
    startWith(*clip, GetParam().make());
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    if (clip == &clips::kOpeningVideo) {
        expectHeld(menu->startedAt());
    } else if (clip == &clips::kPictureMenuSound) {
        ASSERT_TRUE(menu->openCategory(FormId::Form2));
        const Clock::time_point clicked = Clock::now();
        const ControlDescription& entry = *menuSurvey().hidingEntries[formIndex(FormId::Form2)].front();
        ASSERT_TRUE(menu->click(FormId::Form2, e2e::centreOf(entry)));
        ASSERT_TRUE(menu->agreesWithModel());
        expectHeld(clicked);
    } else if (clip != &clips::kExitSound) {
        const Clock::time_point clicked = Clock::now();
        ASSERT_TRUE(menu->openCategory(FormId::Form3));
        expectHeld(clicked);
    }
    const Clock::time_point exit = endByExitButton();
    if (clip == &clips::kExitSound) expectHeld(exit);
}

INSTANTIATE_TEST_SUITE_P(Clips, BadClipTest, ::testing::ValuesIn(kBadClips),
                         [](const ::testing::TestParamInfo<BadClip>& info) { return std::string(info.param.name); });

// The libraries that the process has mapped, one path a line.
std::string mappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {});
}

// A disc without the opening video costs nothing for it: its failure is the
// one line the "Open" writes, Form1 comes up, and no decoder of a video was
// loaded ahead of it.
TEST_F(SpoiltDiscTest, ADiscWithoutTheOpeningVideoLoadsNoVideoDecoder) {
    startWithout(clips::kOpeningVideo);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    const std::string libraries = mappedFiles(menu->process().pid());
    ASSERT_NE(libraries.find("libQt6Widgets"), std::string::npos) << "cannot read the menu's mappings";
    EXPECT_EQ(libraries.find("libgstlibav"), std::string::npos) << "a video decoder was loaded";
    EXPECT_EQ(libraries.find("libavcodec"), std::string::npos) << "a video decoder was loaded";
    const std::string printed = menu->process().standardError();
    std::size_t failures = 0;
    for (std::size_t at = printed.find("MMControl1"); at != std::string::npos; at = printed.find("MMControl1", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1u) << printed;
    EXPECT_NE(printed.find("borrin.avi"), std::string::npos) << printed;
    endByExitButton();
}

// A greeting of a minute plays on behind the menu, which answers at once:
// the category button shows its window after its own short sound, before
// the greeting could have ended.
TEST_F(SpoiltDiscTest, AGreetingOfAMinuteHoldsNothing) {
    constexpr auto kGreeting = std::chrono::seconds(60);  // long-60s.wav
    startWith(clips::kGreetingSound, madeClip("long-60s.wav"));
    // The greeting starts after the menu has started, so it ends no sooner.
    const Clock::time_point greetingEnd = menu->startedAt() + kGreeting;
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    EXPECT_TRUE(e2e::playsSound(menu->process().pid())) << "the greeting does not play";
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    EXPECT_LT(Clock::now(), greetingEnd) << "the category's window came only after the greeting";
    endByExitButton();
}

}  // namespace
}  // namespace discmenu::robustness

// The five clips of the menu, each played on a recording control: every one
// writes exactly its series of property writes, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ClipPlayer.h"
#include "actions/Clips.h"
#include "tests/fakes/Journal.h"

namespace discmenu::testing {
namespace {

// Checks the clip constants against written-out lists of property writes. Each row of kClips
// becomes one parameter of the Clips suite, and each test gets its own fixture, so its journal
// starts empty. ClipPlayer::Play drives the recording control, the control's writes land in the
// journal, and the whole list is compared with the row's, which owned() has prefixed. An extra,
// missing or reordered write therefore fails the test.
struct ClipCase {
    const char* name;
    const Clip* clip;
    std::vector<std::string> writes;  // without the "MMControl1." owner
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

const ClipCase kClips[] = {
    {"opening_video",
     &clips::kOpeningVideo,
     {"Notify = False", "Shareable = False", "DeviceType = \"AviVideo\"",
      "FileName = \"\\marlquist\\borrin.avi\"", "Command = \"Open\"", "Wait = True",
      "Command = \"play\"", "Command = \"close\""}},
    {"greeting_sound",
     &clips::kGreetingSound,
     {"Notify = False", "Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
      "FileName = \"\\marlquist\\1.WAV\"", "Command = \"Open\"", "Command = \"play\""}},
    {"exit_sound",
     &clips::kExitSound,
     {"Notify = False", "Shareable = False", "DeviceType = \"WaveAudio\"",
      "FileName = \"\\marlquist\\b.WAV\"", "Command = \"Open\"", "Wait = True",
      "Command = \"play\"", "Command = \"close\""}},
    {"category_sound",
     &clips::kCategorySound,
     {"Notify = False", "Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
      "FileName = \"\\marlquist\\fenwo.WAV\"", "Command = \"Open\"", "Wait = True",
      "Command = \"play\"", "Command = \"close\""}},
    {"picture_menu_sound",
     &clips::kPictureMenuSound,
     {"Wait = True", "Shareable = False", "DeviceType = \"WaveAudio\"",
      "FileName = \"\\marlquist\\2.WAV\"", "Command = \"Open\"", "Wait = True",
      "Command = \"play\"", "Command = \"close\""}},
};

class Clips : public ::testing::TestWithParam<ClipCase> {
protected:
    // Turns a row's "Wait = True" into "MMControl1.Wait = True", the form of the journal's
    // entries; the prefix must match the name given to m_control.
    static std::vector<std::string> owned(const std::vector<std::string>& writes) {
        std::vector<std::string> result;
        for (const std::string& write : writes) result.push_back("MMControl1." + write);
        return result;
    }

    Journal m_journal;
    // Built from m_journal, so it must stay declared after it: members are initialised in order of
    // declaration.
    RecordingControl m_control{m_journal, "MMControl1"};
};

TEST_P(Clips, WriteExactlyTheirSeriesInOrder) {
    ClipPlayer::Play(m_control, *GetParam().clip);
    EXPECT_EQ(m_journal.entries(), owned(GetParam().writes));
}

TEST_P(Clips, WriteTheirSeriesAgainEachTime) {
    ClipPlayer::Play(m_control, *GetParam().clip);
    ClipPlayer::Play(m_control, *GetParam().clip);
    std::vector<std::string> twice = owned(GetParam().writes);
    // A separate copy is needed, because insert() may not take its range from the vector it is
    // growing. A row of 8 writes gives 16 expected entries.
    const std::vector<std::string> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_journal.entries(), twice);
}

std::string clipCaseName(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(OfTheMenu, Clips, ::testing::ValuesIn(kClips), clipCaseName);

}  // namespace
}  // namespace discmenu::testing

// The five clips of the menu, each played on a recording control: every one
// writes exactly its series of property writes, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ClipPlayer.h"
#include "actions/Clips.h"
#include "tests/fakes/ClipSeries.h"
#include "tests/fakes/Journal.h"

namespace discmenu::testing {
namespace {

// Plays table rows through ClipPlayer::Play and compares what the control wrote into the journal
// with the row's expected list. Control and journal belong to the fixture, which GoogleTest builds
// anew for each test, so no entries carry over from one row to the next. series::ownedBy adds the
// owner's name to the expected writes before the comparison.
struct ClipCase {
    const char* name;
    const Clip* clip;
    const series::Writes* writes;  // without the "MMControl1." owner
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

const ClipCase kClips[] = {
    {"opening_video", &clips::kOpeningVideo, &series::kOpeningVideo},
    {"greeting_sound", &clips::kGreetingSound, &series::kGreetingSound},
    {"exit_sound", &clips::kExitSound, &series::kExitSound},
    {"category_sound", &clips::kCategorySound, &series::kCategorySound},
    {"picture_menu_sound", &clips::kPictureMenuSound, &series::kPictureMenuSound},
};

class Clips : public ::testing::TestWithParam<ClipCase> {
protected:
    // Must stay declared before m_control, which takes it in its initializer: members are
    // constructed in declaration order.
    Journal m_journal;
    RecordingControl m_control{m_journal, "MMControl1"};
};

TEST_P(Clips, WriteExactlyTheirSeriesInOrder) {
    ClipPlayer::Play(m_control, *GetParam().clip);
    EXPECT_EQ(m_journal.entries(), series::ownedBy("MMControl1", *GetParam().writes));
}

TEST_P(Clips, WriteTheirSeriesAgainEachTime) {
    ClipPlayer::Play(m_control, *GetParam().clip);
    ClipPlayer::Play(m_control, *GetParam().clip);
    std::vector<std::string> twice = series::ownedBy("MMControl1", *GetParam().writes);
    // A separate copy, since inserting a vector's own range into itself is undefined: growth may
    // move the elements being read.
    const std::vector<std::string> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_journal.entries(), twice);
}

std::string clipCaseName(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(OfTheMenu, Clips, ::testing::ValuesIn(kClips), clipCaseName);

}  // namespace
}  // namespace discmenu::testing

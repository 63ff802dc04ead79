// The menu finds its disc from the folder it is started in: the disc's
// root, a folder inside it, or a root whose path has blanks. From each, the
// programs start in the disc's folders and the clips are the disc's.

#include <gtest/gtest.h>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

struct Place {
    const char* name;
    bool blanks;           // the disc under ".../with blanks/HUMOUR DISC"
    const char* startIn;   // a folder of the disc, "" for its root
};

class DiscPlaces : public MenuTest, public ::testing::WithParamInterface<Place> {};

TEST_P(DiscPlaces, EveryKindOfStartFindsTheDisc) {
    const Drive drive = GetParam().blanks ? demoDriveWithBlanks() : demoDrive();
    const std::filesystem::path start =
        *GetParam().startIn == '\0' ? drive.root : onDisc(drive.root, GetParam().startIn);
    ASSERT_TRUE(startMenu(drive, start));

    // A clip first, from the folder the menu started in; then the jokes
    // command line, built from the current directory; an audio entry; and a
    // clip again, after those folder changes.
    ASSERT_TRUE(menu->openCategory(FormId::Form4));
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form4, centreOf(controlNamed(FormId::Form4, "Image32"))));
    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image5"));
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_TRUE(menu->openCategory(FormId::Form3));
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form3, centreOf(controlNamed(FormId::Form3, "Image8"))));
    ASSERT_TRUE(menu->closeThroughWindowManager(FormId::Form3));
    ASSERT_TRUE(menu->agreesWithModel());
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form4, centreOf(controlNamed(FormId::Form4, "Image10"))));
    EXPECT_TRUE(menu->startedNothingMore());

    const auto records = menu->log().records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(sameStart(records[0], {drive.bin / "mplayer.exe", start,
                                       {onDisc(drive.root, "\\cat\\st\\stm\\trekky1.qt")}}));
    // One argument, blanks and all.
    EXPECT_TRUE(sameStart(records[1], {drive.bin / "progman.exe", onDisc(drive.root, "\\jokes"),
                                       {onDisc(drive.root, "\\jokes\\jokes.hlp")}}));
}

INSTANTIATE_TEST_SUITE_P(, DiscPlaces,
                         ::testing::Values(Place{"Root", false, ""},
                                           Place{"Subfolder", false, "\\cat\\st\\stm"},
                                           Place{"RootWithBlanks", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::e2e

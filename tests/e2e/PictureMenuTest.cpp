// The picture menu on the real program: each click on an entry plays the
// picture-menu sound, starts that collection's viewer in its folder and
// hides the window; the strips beside the indented entries run none, and
// black ground inside an entry's rectangle is that entry.

#include <gtest/gtest.h>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

class PictureMenu : public MenuTest {};

TEST_F(PictureMenu, BlackGroundInsideAnEntryRunsIt) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    // Left of the word "Ads", inside Image2 alone.
    const ClientPixel ground{12, 70};
    const WindowFacts form2 = *menu->form(FormId::Form2);
    ASSERT_EQ(colourAt({form2.rect.x + ground.x, form2.rect.y + ground.y}), "#000000");
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form2, ground));
    EXPECT_TRUE(menu->startedNothingMore());

    // Ads: the picture menu's own example, written out.
    const Drive drive = demoDrive();
    const auto records = menu->log().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(sameStart(records[0], {drive.root / "PICTURE/ADS/SHOW.EXE", drive.root / "PICTURE/ADS", {}}));
}

TEST_F(PictureMenu, StripsBesideTheIndentedEntriesRunNothing) {
    ASSERT_TRUE(startMenu());
    ASSERT_TRUE(menu->openCategory(FormId::Form2));
    // Image8 begins 4 pixels, Image9 3 pixels from the left edge; the rows
    // are theirs alone (below Image7, and Image9 below Image8).
    for (ClientPixel pixel : {ClientPixel{0, 300}, ClientPixel{3, 320}, ClientPixel{1, 340},
                              ClientPixel{2, 370}}) {
        SCOPED_TRACE(::testing::Message() << "pixel " << pixel.x << ", " << pixel.y);
        ModelClick modelled;
        ASSERT_TRUE(menu->click(FormId::Form2, pixel, &modelled));
        ASSERT_EQ(modelled.control, nullptr) << "not a strip: " << modelled.control->name;
    }
    EXPECT_TRUE(menu->clicksBeforeHaveRun());
    EXPECT_TRUE(menu->startedNothingMore());
}

}  // namespace
}  // namespace discmenu::e2e

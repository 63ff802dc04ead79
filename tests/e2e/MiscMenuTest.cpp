// The misc menu on the real program: 32 hot zones over its background
// picture. Program entries start a disc program in its folder and hide the
// window; video entries start the media player on a clip of the disc and
// leave the window and the current directory as they were.

#include <gtest/gtest.h>

#include <array>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

class MiscMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(startMenu());
        ASSERT_TRUE(menu->openCategory(FormId::Form4));
    }

    ScreenPoint onScreen(ClientPixel pixel) {
        const ScreenRect client = menu->form(FormId::Form4)->rect;
        return {client.x + pixel.x, client.y + pixel.y};
    }
};

TEST_F(MiscMenu, ThePixelOfThreeZonesRunsOneProcedure) {
    const auto shared = pixelsCoveredByAtLeast(descriptionOf(FormId::Form4), 3);
    ASSERT_EQ(shared, (std::vector<ClientPixel>{{259, 78}}));  // "11", "16" and "17"
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form4, shared.front()));
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(MiscMenu, HeadingsAndGroundOutsideEveryZoneRunNothing) {
    struct Spot {
        const char* what;
        ClientPixel pixel;
        bool black;  // the picture shows black ground there
    };
    constexpr std::array spots{
        Spot{"Star Trek Videos", {269, 16}, false},
        Spot{"Movies", {265, 108}, false},
        Spot{"ground right of Monty Python", {150, 60}, true},
        Spot{"ground below X Grease", {370, 166}, true},
        Spot{"ground left of Joxer", {5, 170}, true},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        if (spot.black) {
            ASSERT_EQ(colourAt(onScreen(spot.pixel)), "#000000");
        }
        ModelClick modelled;
        ASSERT_TRUE(menu->click(FormId::Form4, spot.pixel, &modelled));
        ASSERT_EQ(modelled.control, nullptr) << "inside " << modelled.control->name;
    }
    EXPECT_TRUE(menu->clicksBeforeHaveRun());
    EXPECT_TRUE(menu->startedNothingMore());
}

TEST_F(MiscMenu, BlackGroundInsideAZoneRunsIt) {
    // Between the label "Joxer" and the lower edge of its zone.
    const ClientPixel ground{68, 160};
    ASSERT_EQ(colourAt(onScreen(ground)), "#000000");
    ASSERT_NO_FATAL_FAILURE(clickOneEntry(FormId::Form4, ground));
    EXPECT_TRUE(menu->startedNothingMore());
}

// The menu's own examples, written out rather than taken from the model:
// what each entry starts, and where.
TEST_F(MiscMenu, EntriesStartTheirProgramsAndClips) {
    const Drive drive = demoDrive();
    const auto player = [&](std::string_view clip, const std::filesystem::path& folder) {
        return ExpectedStart{drive.bin / "mplayer.exe", folder, {onDisc(drive.root, clip)}};
    };
    struct Step {
        const char* zone;
        ExpectedStart starts;
    };
    const std::filesystem::path catSt = onDisc(drive.root, "\\cat\\st");
    const std::vector<Step> steps{
        {"Image32", player("\\cat\\st\\stm\\trekky1.qt", drive.root)},  // "Parody"
        {"Image32", player("\\cat\\st\\stm\\trekky1.qt", drive.root)},  // twice: two players
        {"Image31", player("\\cat\\st\\stm\\again.qt", drive.root)},    // "1"
        {"Image16", player("\\cat\\st\\stm\\shit.qt", drive.root)},     // "16"
        {"Image15", player("\\cat\\st\\stm\\quorvik.qt", drive.root)},  // "17"
        {"Image5", {onDisc(drive.root, "\\cat\\st\\show.exe"), catSt, {}}},  // "Star Trek Pic"
        // After a folder launch the clip is still found on the disc, and
        // the player starts in the folder that launch made current.
        {"Image31", player("\\cat\\st\\stm\\again.qt", catSt)},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].zone);
        ASSERT_NO_FATAL_FAILURE(clickOneEntry(
            FormId::Form4, centreOf(controlNamed(FormId::Form4, steps[i].zone))));
        const auto records = menu->log().records();
        ASSERT_EQ(records.size(), i + 1);
        EXPECT_TRUE(sameStart(records.back(), steps[i].starts));
    }
    EXPECT_TRUE(menu->startedNothingMore());
}

}  // namespace
}  // namespace discmenu::e2e

// The program itself on the test desktop: the picture drawn pixel for
// pixel at the desktop's whole scale, and the exit status once the window
// is closed (0 after a clip, 2 after a fault).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/player/PlayerRig.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XWindows.h"

namespace discmenu::player {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Program : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_screen.connect(std::getenv("DISPLAY"))); }

    std::unique_ptr<e2e::Process> start(const char* clip, int scale) {
        e2e::Environment environment = e2e::currentEnvironment();
        environment.erase("QT_QPA_PLATFORM");
        environment["QT_SCALE_FACTOR"] = std::to_string(scale);
        return std::make_unique<e2e::Process>(e2e::ProcessOptions{
            .argv = {DISCMENU_PLAYER_PROGRAM, testing::clipPath(clip).string()},
            .workingDirectory = m_scratch.path(),
            .environment = environment,
            .outputFolder = m_scratch.path()});
    }
    std::optional<discmenu::testing::XWindows::Seen> window(const char* title) {
        std::optional<discmenu::testing::XWindows::Seen> seen;
        ::discmenu::testing::pollUntil([&] { return (seen = m_screen.findByTitle(title)).has_value(); });
        return seen;
    }

    discmenu::testing::ScratchFolder m_scratch{"player-program"};
    discmenu::testing::XWindows m_screen;
};

TEST_F(Program, AtAWholeScaleEachPixelOfThePictureIsASquareOfScreenPixels) {
    auto single = start("long.mov", 1);
    const auto one = window("long.mov");
    ASSERT_TRUE(one);
    ASSERT_TRUE(m_screen.requestClose("long.mov"));
    ASSERT_TRUE(single->waitFor(::discmenu::testing::kPatience));

    auto doubled = start("long.mov", 2);
    // Once the test picture is drawn: many strongly coloured pixels.
    std::optional<discmenu::testing::XWindows::Seen> two;
    ASSERT_TRUE(::discmenu::testing::pollUntil([&] {
        two = m_screen.findByTitle("long.mov");
        int coloured = 0;
        for (std::size_t i = 0; two && i + 3 < two->pixels.size(); i += 4) {
            const auto [low, high] = std::minmax({two->pixels[i], two->pixels[i + 1], two->pixels[i + 2]});
            if (high - low > 96) ++coloured;
        }
        return coloured > 10000;
    })) << "the picture was never drawn";
    EXPECT_EQ(two->width, 2 * one->width);
    EXPECT_EQ(two->height, 2 * one->height);
    // The picture (176 x 144, so 352 x 288 on screen) lies at the top,
    // centred; every 2 x 2 square of it is one colour.
    const int left = (two->width - 352) / 2;
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * std::size_t(two->width) + std::size_t(x)) * 4;
        return std::uint32_t(two->pixels[at]) | std::uint32_t(two->pixels[at + 1]) << 8 |
               std::uint32_t(two->pixels[at + 2]) << 16;
    };
    ASSERT_GE(two->pixels.size(), std::size_t(two->width) * 288 * 4);
    int squares = 0;
    for (int y = 0; y < 288; y += 2)
        for (int x = left; x < left + 352; x += 2)
            if (pixel(x, y) == pixel(x + 1, y) && pixel(x, y) == pixel(x, y + 1) && pixel(x, y) == pixel(x + 1, y + 1))
                ++squares;
    // All but a frame's change caught between rows of the screen's copy.
    EXPECT_GE(squares, 176 * 144 * 95 / 100);
    ASSERT_TRUE(m_screen.requestClose("long.mov"));
    const auto status = doubled->waitFor(::discmenu::testing::kPatience);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exitedWith(0)) << e2e::describe(status);
}

TEST_F(Program, AFaultShowsInTheWindowAndClosingItEndsWithStatus2) {
    auto player = start("no-moov.mov", 1);
    ASSERT_TRUE(window("no-moov.mov"));
    EXPECT_TRUE(::discmenu::testing::pollUntil(
        [&] { return player->standardError().find("no-moov.mov: has no movie atom") != std::string::npos; }))
        << player->standardError();
    ASSERT_TRUE(m_screen.requestClose("no-moov.mov"));
    const auto status = player->waitFor(::discmenu::testing::kPatience);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exitedWith(2)) << e2e::describe(status);
}

}  // namespace
}  // namespace discmenu::player

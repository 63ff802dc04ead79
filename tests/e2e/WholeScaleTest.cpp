// The menu on a high-resolution desktop, on the real X server: at a whole
// scale of 2 (the X resources' Xft.dpi of 200 rounds down to it) Form1
// stands at twice its designed place and size, and shows exactly what it
// shows at scale 1, every pixel enlarged to a 2 x 2 block. The text boxes
// are left out of the comparison: their text is drawn anew at the larger
// size, as it should be.

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

// Sets the display's X resources (RESOURCE_MANAGER on the root window, as
// xrdb does) for the test's length, and removes them again.
class XResources {
public:
    // False when the display has resources of its own, which this would lose.
    static bool unset() {
        return testing::run({.argv = {"xprop", "-root", "RESOURCE_MANAGER"}})
                   .out.find("not found") != std::string::npos;
    }
    explicit XResources(const std::string& resources) {
        testing::run({.argv = {"xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                                     "RESOURCE_MANAGER", resources}});
    }
    ~XResources() { testing::run({.argv = {"xprop", "-root", "-remove", "RESOURCE_MANAGER"}}); }
};

class WholeScale : public MenuTest {
protected:
    // Starts the menu at `scale`, checks Form1's place and size, and takes
    // a picture of its client area with the text boxes blacked out.
    fs::path form1At(int scale) {
        menu = std::make_unique<RunningMenu>(MenuStart{.drive = demoDrive(),
                                                       .directory = demoDrive().root,
                                                       .scratch = scratch(),
                                                       .changes = {},
                                                       .scale = scale});
        EXPECT_TRUE(menu->becomesMapped(FormId::Form1));
        const auto form1 = menu->form(FormId::Form1);
        if (!form1) return {};
        EXPECT_EQ(form1->rect, (ScreenRect{509 * scale, 214 * scale, 96 * scale, 246 * scale}));
        std::this_thread::sleep_for(500ms);  // the first paint after mapping
        const fs::path shot = scratch() / ("form1-" + std::to_string(scale) + ".png");
        screenshot(form1->rect, shot);
        menu.reset();

        std::vector<std::string> argv{"convert", shot.string(), "-fill", "black"};
        for (const ControlDescription& control : descriptionOf(FormId::Form1).controls) {
            if (control.kind != ControlKind::TextBox) continue;
            const int left = toPixels(control.rect.left) * scale, top = toPixels(control.rect.top) * scale;
            argv.insert(argv.end(), {"-draw", "rectangle " + std::to_string(left) + "," +
                                                  std::to_string(top) + " " +
                                                  std::to_string(left + toPixels(control.rect.width) * scale - 1) +
                                                  "," +
                                                  std::to_string(top + toPixels(control.rect.height) * scale - 1)});
        }
        if (scale == 1) argv.insert(argv.end(), {"-sample", "200%"});
        const fs::path masked = scratch() / ("form1-" + std::to_string(scale) + "-masked.png");
        argv.push_back(masked.string());
        const auto outcome = testing::run({.argv = argv});
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
        return masked;
    }
};

TEST_F(WholeScale, Form1AtScale2IsScale1EnlargedPixelForPixel) {
    if (!XResources::unset()) GTEST_SKIP() << "the test desktop has X resources of its own";
    const fs::path one = form1At(1);
    ASSERT_FALSE(HasFailure());
    fs::path two;
    {
        XResources highResolution("Xft.dpi:\t200\n");
        two = form1At(2);
    }
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(differingPixels(one, two), std::optional<long>(0))
        << "compare " << one << " with " << two;
}

}  // namespace
}  // namespace discmenu::e2e

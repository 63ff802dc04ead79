// Screenshots of the four windows under the window manager, frame and all,
// one window on screen at a time: each as the mouse user sees it, then
// after one Tab, with the focus frame on its second entry. They go to the folder named by
// DISCMENU_SCREENSHOTS (take-screenshots.sh points it at docs/screens), or
// into the build tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/menu/MenuTest.h"
#include "tests/support/Poll.h"

namespace discmenu::e2e {
namespace {

std::filesystem::path screenshotFolder() {
    const char* chosen = std::getenv("DISCMENU_SCREENSHOTS");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                : std::filesystem::path(E2E_SCREENSHOTS);
}

class Screenshots : public MenuTest {};

TEST_F(Screenshots, OfEachWindow) {
    ASSERT_TRUE(startMenu());
    const std::filesystem::path folder = screenshotFolder();
    const auto file = [&](FormId form, const char* kind = "") {
        return folder / ("form" + std::to_string(formIndex(form) + 1) + kind + ".png");
    };
    // The frame is drawn once the window has taken the key.
    const auto focused = [&](FormId form) {
        const auto window = menu->form(form);
        typeKeysIn(window->id, "Tab");
        EXPECT_TRUE(pollUntil([&] {
            screenshot(frameOf(*window), file(form, "-focused"));
            return differingPixels(file(form), file(form, "-focused")).value_or(0) > 0;
        })) << "no focus frame on " << formName(form);
    };
    screenshot(frameOf(*menu->form(FormId::Form1)), file(FormId::Form1));
    focused(FormId::Form1);
    for (FormId category : {FormId::Form2, FormId::Form3, FormId::Form4}) {
        ASSERT_TRUE(menu->openCategory(category));
        screenshot(frameOf(*menu->form(category)), file(category));
        focused(category);
        ASSERT_TRUE(menu->closeThroughWindowManager(category));
        ASSERT_TRUE(menu->agreesWithModel());
    }
    for (FormId form : kAllForms) {
        EXPECT_TRUE(std::filesystem::exists(file(form))) << file(form);
        EXPECT_TRUE(std::filesystem::exists(file(form, "-focused"))) << file(form, "-focused");
    }
}

}  // namespace
}  // namespace discmenu::e2e

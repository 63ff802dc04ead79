// Screenshots of the four windows under the window manager, frame and all,
// one window on screen at a time. They go to the folder named by
// DISCMENU_SCREENSHOTS (take-screenshots.sh points it at docs/screens), or
// into the build tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MenuTest.h"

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
    const auto file = [&](FormId form) {
        return folder / ("form" + std::to_string(formIndex(form) + 1) + ".png");
    };
    screenshot(frameOf(*menu->form(FormId::Form1)), file(FormId::Form1));
    for (FormId category : {FormId::Form2, FormId::Form3, FormId::Form4}) {
        ASSERT_TRUE(menu->openCategory(category));
        screenshot(frameOf(*menu->form(category)), file(category));
        ASSERT_TRUE(menu->closeThroughWindowManager(category));
        ASSERT_TRUE(menu->agreesWithModel());
    }
    for (FormId form : kAllForms) EXPECT_TRUE(std::filesystem::exists(file(form))) << file(form);
}

}  // namespace
}  // namespace discmenu::e2e

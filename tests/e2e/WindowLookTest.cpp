// The four windows as the window manager shows them: at their designed
// places, with their titles (none for Form1), a fixed frame that offers no
// maximise or minimise; and Form1's tooltips, with their exact texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

struct Look {
    FormId form;
    const char* title;
    ScreenRect client;  // the designed position of the client area, and its size
};

constexpr std::array kLooks{
    Look{FormId::Form1, "", {509, 214, 96, 246}},
    Look{FormId::Form2, "Picture menu", {9, 34, 229, 374}},
    Look{FormId::Form3, "Audio Menu", {271, 28, 172, 459}},
    Look{FormId::Form4, "Misc Stuff", {119, 319, 382, 174}},
};

bool contains(const std::vector<std::string>& items, std::string_view item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr long kHintsFunctions = 1, kHintsDecorations = 2;
constexpr long kFunctionMinimize = 0x8, kFunctionMaximize = 0x10;
constexpr long kDecorationMinimize = 0x20, kDecorationMaximize = 0x40;

class WindowLook : public MenuTest {};

TEST_F(WindowLook, EachWindowHasItsTitleAndAFixedFrameAtItsDesignedPlace) {
    ASSERT_TRUE(startMenu());
    for (FormId category : {FormId::Form2, FormId::Form3, FormId::Form4})
        ASSERT_TRUE(menu->openCategory(category));

    for (const Look& look : kLooks) {
        SCOPED_TRACE(formName(look.form));
        const auto window = menu->form(look.form);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->rect, look.client);

        const auto properties = windowProperties(
            window->id, {"_NET_WM_NAME", "WM_NAME", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS"});
        for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
            const auto it = properties.find(name);
            const std::string title = it == properties.end() ? "" : unquoted(it->second).value_or("?");
            EXPECT_EQ(title, look.title) << name;
        }

        // What the window manager lets the user do: close and move, but
        // neither resize nor maximise (openbox decides on minimising and
        // full screen by its own rules, whatever a window asks).
        const std::vector<std::string> actions = listItems(properties.at("_NET_WM_ALLOWED_ACTIONS"));
        EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_CLOSE"));
        EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MOVE"));
        for (const char* refused :
             {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
            EXPECT_FALSE(contains(actions, refused)) << refused << " is allowed";
        }

        // What the window asks for: no minimise or maximise, as a function
        // or as a button on its frame.
        const std::vector<long> hints = numbers(properties.at("_MOTIF_WM_HINTS"));
        ASSERT_GE(hints.size(), 3u);
        ASSERT_TRUE(hints[0] & kHintsFunctions) << "no functions given";
        EXPECT_EQ(hints[1] & (kFunctionMinimize | kFunctionMaximize), 0)
            << "functions 0x" << std::hex << hints[1];
        ASSERT_TRUE(hints[0] & kHintsDecorations) << "no decorations given";
        EXPECT_EQ(hints[2] & (kDecorationMinimize | kDecorationMaximize), 0)
            << "decorations 0x" << std::hex << hints[2];
    }
}

struct Tip {
    const char* control;
    const char* text;  // empty: no tooltip
};

// Exactly as the menu's tables give them, blanks included.
constexpr std::array kTips{
    Tip{"Image3", "Picture Files"},
    Tip{"Image2", "Audio Files"},
    Tip{"Image4", "Mic Stuff"},
    Tip{"Image5", "Jokes  Sometimes you need to press this twice?"},
    Tip{"Image6", "If WAVs do not play on your systemInstall MPEG wav driver. "},
    Tip{"Image1", ""},
};

// Qt's tooltip delay is 700 ms; a pointer resting longer than this has
// surely had its chance to show one.
constexpr auto kLongRest = 2s;

// The mapped tooltip window of a process, if it shows one.
std::optional<WindowFacts> tooltipOf(pid_t pid) {
    for (WindowId window : windowsOfProcess(pid)) {
        if (auto facts = windowFacts(window); facts && facts->mapped && facts->overrideRedirect)
            return facts;
    }
    return std::nullopt;
}

// A tooltip is only shown while the pointer rests over the control; reading
// its text back through the X server is not possible, so its pixels are
// compared with a tooltip of the expected text drawn by a plain Qt program
// in the same desktop.
TEST_F(WindowLook, Form1TooltipsShowTheirExactText) {
    ASSERT_TRUE(startMenu());
    const WindowFacts form1 = *menu->form(FormId::Form1);
    for (const Tip& tip : kTips) {
        SCOPED_TRACE(tip.control);
        const ClientPixel centre = centreOf(controlNamed(FormId::Form1, tip.control));
        const ScreenPoint pointer{form1.rect.x + centre.x, form1.rect.y + centre.y};
        movePointer(pointer);
        if (*tip.text == '\0') {
            std::this_thread::sleep_for(kLongRest);
            EXPECT_FALSE(tooltipOf(menu->process().pid())) << "a tooltip where there is none";
            continue;
        }
        std::optional<WindowFacts> shown;
        ASSERT_TRUE(pollUntil([&] { return (shown = tooltipOf(menu->process().pid())).has_value(); }))
            << "no tooltip appeared";
        const auto menuTip = scratch() / (std::string(tip.control) + "-menu.png");
        screenshot(shown->rect, menuTip);
        movePointer({1270, 1015});
        ASSERT_TRUE(pollUntil([&] { return !tooltipOf(menu->process().pid()); }));

        Environment environment = currentEnvironment();
        environment.erase("QT_QPA_PLATFORM");
        Process reference({.argv = {E2E_TOOLTIP_REFERENCE, std::to_string(pointer.x),
                                    std::to_string(pointer.y), tip.text},
                           .workingDirectory = scratch(),
                           .environment = environment,
                           .outputFolder = scratch() / "reference"});
        std::optional<WindowFacts> drawn;
        ASSERT_TRUE(pollUntil([&] { return (drawn = tooltipOf(reference.pid())).has_value(); }))
            << "the reference tooltip did not appear: " << reference.standardError();
        EXPECT_EQ(drawn->rect, shown->rect) << "a tooltip of another size than \"" << tip.text << "\"";
        const auto referenceTip = scratch() / (std::string(tip.control) + "-reference.png");
        screenshot(drawn->rect, referenceTip);
        EXPECT_EQ(differingPixels(menuTip, referenceTip), 0)
            << "the tooltip's pixels differ from those of \"" << tip.text << "\": " << menuTip
            << " and " << referenceTip;
    }
}

}  // namespace
}  // namespace discmenu::e2e

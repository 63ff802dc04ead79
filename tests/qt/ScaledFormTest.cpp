// The forms at a whole scale of 2, set up as the menu's start-up does it:
// every window is twice its designed size and its pictures are enlarged
// pixel for pixel, with no smoothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/qt/DisplayScale.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Pictures.h"
#include "startup/Settings.h"
#include "startup/ToolkitEnvironment.h"
#include "windows/Form1.h"
#include "windows/Form4.h"

namespace discmenu {
namespace {

class NoEvents final : public WindowEvents {
public:
    void clicked(FormId, Procedure) override {}
    bool closeRequested(FormId) override { return true; }
};

TEST(ScaledForm, PicturesAreEnlargedPixelForPixel) {
    NoEvents events;
    FormWindow window(form4::description, events);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Form4's hot zones draw nothing: the whole client area is its picture.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture =
        decodePicture(art::form4Background).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(2 * 382, 2 * 174));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), picture.pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(ScaledForm, WindowsKeepTheirDesignedLogicalGeometry) {
    NoEvents events;
    FormWindow window(form1::description, events);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(96, 246));  // logical pixels; the screen shows twice that
    EXPECT_EQ(window.devicePixelRatio(), 2.0);
    EXPECT_EQ(window.grab().size(), QSize(192, 492));
}

}  // namespace
}  // namespace discmenu

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The menu's own start-up path, from settings to the toolkit's environment.
    const discmenu::Settings settings =
        discmenu::Settings::read({}, {"QT_QPA_PLATFORM=offscreen", "QT_SCALE_FACTOR=2.5"});
    const discmenu::ToolkitEnvironment toolkit = discmenu::toolkitEnvironmentFor(settings, std::nullopt);
    if (toolkit.scale != 2) return 1;  // 2.5 rounds down to 2
    qputenv("QT_QPA_PLATFORM", "offscreen");
    discmenu::applyToolkitEnvironment(toolkit);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

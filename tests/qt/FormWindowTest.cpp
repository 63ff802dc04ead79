// The Qt forms runtime on real widgets (offscreen): window settings, what is
// drawn where, which control a real mouse click reaches, tooltips, tab order,
// and the registry driving real windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "tests/fakes/FakeWindowHost.h"
#include "app/FormRegistry.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtWindowHost.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form4.h"

namespace discmenu {
namespace {

// Records which procedure each click reaches.
class RecordingEvents final : public WindowEvents {
public:
    // Only the pointer is kept and the procedure is not run, so a click in these tests has no
    // effect beyond this list.
    void clicked(FormId, Procedure click) override { clicks.push_back(click); }
    // The window's question before it closes; a test sets the answer through allowClose.
    bool closeRequested(FormId) override { return allowClose; }

    std::vector<Procedure> clicks;
    bool allowClose = true;
};

// Turns a control's name into the procedure its description holds, which can then be compared with
// the pointer recorded for a click.
Procedure clickOf(const WindowDescription& window, std::string_view name) {
    for (const ControlDescription& control : window.controls)
        if (control.name == name) return control.click;
    return nullptr;
}

class FormWindowTest : public ::testing::Test {
protected:
    // The caller owns the window, so it is destroyed in the test body, before the fixture's events
    // that it was given.
    std::unique_ptr<FormWindow> open(const WindowDescription& description) {
        auto window = std::make_unique<FormWindow>(description, events);
        window->show();
        // Waits until the window is really on screen before a test grabs or clicks it. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    RecordingEvents events;
};

TEST_F(FormWindowTest, ClientAreaHasItsDesignedSizeAndCannotBeResized) {
    for (const WindowDescription* description :
         {&form1::description, &form2::description, &form3::description, &form4::description}) {
        auto window = open(*description);
        // The description's measures are not in pixels, so they are converted before they are
        // compared with the widget's.
        const QSize designed(toPixels(description->client.width), toPixels(description->client.height));
        EXPECT_EQ(window->size(), designed);
        // Equal minimum and maximum sizes are what keep the window from being resized.
        EXPECT_EQ(window->minimumSize(), designed);
        EXPECT_EQ(window->maximumSize(), designed);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(window->windowIcon().isNull());
    }
}

TEST_F(FormWindowTest, CaptionIsTheDescriptionsOrNothing) {
    EXPECT_EQ(open(form1::description)->windowTitle(), QString());
    EXPECT_EQ(open(form2::description)->windowTitle(), QStringLiteral("Picture menu"));
    EXPECT_EQ(open(form3::description)->windowTitle(), QStringLiteral("Audio Menu"));
    EXPECT_EQ(open(form4::description)->windowTitle(), QStringLiteral("Misc Stuff"));
}

TEST_F(FormWindowTest, HotZonesDrawNothingSoTheBackgroundPictureShowsEverywhere) {
    auto window = open(form4::description);
    // Both images are brought to the same format, so that pixel values can be compared directly.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = decodePicture(art::form4Background).toImage().convertToFormat(QImage::Format_RGB32);
    // Fixes the range of the loops below; an empty grab would otherwise pass without one
    // comparison.
    ASSERT_EQ(shown.size(), QSize(382, 174));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST_F(FormWindowTest, PictureButtonsAreDrawnUnscaledAtTheirRectanglesAndCutAtTheEdges) {
    auto window = open(form2::description);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // "Ads" starts one pixel left of the client area: client column x shows picture column x + 1.
    const QImage ads = decodePicture(art::form2Ads).toImage().convertToFormat(QImage::Format_RGB32);
    // The picture's top is at client row 45, so rows 48 to 91 show picture rows 3 to 46. Columns 0
    // to 228 show picture columns 1 to 229.
    for (int y = 48; y < 92; ++y)  // rows of Image2 outside both overlap bands
        for (int x = 0; x < 229; ++x)
            ASSERT_EQ(shown.pixel(x, y), ads.pixel(x + 1, y - 45)) << x << "," << y;
}

TEST_F(FormWindowTest, IconsShowTheWindowThroughTheirTransparentParts) {
    auto window = open(form1::description);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = decodePicture(art::form1Background).toImage().convertToFormat(QImage::Format_RGB32);
    // Unlike the other two images, the icon keeps its alpha channel, which decides below what each
    // pixel should show.
    const QImage stop = decodePicture(art::stopSign).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(stop.size(), QSize(32, 32));
    int transparent = 0, opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb icon = stop.pixel(x, y);
            // Icon pixel (0, 0) lands on client pixel (34, 211), and (31, 31) on (65, 242).
            const QRgb drawn = shown.pixel(34 + x, 211 + y);  // Image1 at (34, 211)
            // Fully transparent pixels must equal the background and fully opaque ones the icon.
            // Those in between are blended and are not compared.
            if (qAlpha(icon) == 0) {
                ++transparent;
                EXPECT_EQ(drawn, background.pixel(34 + x, 211 + y));
            } else if (qAlpha(icon) == 255) {
                ++opaque;
                EXPECT_EQ(drawn, icon | 0xff000000u);
            }
        }
    }
    // Without an opaque pixel the icon's own colours would not have been checked at all.
    EXPECT_GT(opaque, 0);
}

// Press and release are separate points, because a click needs both on the same control.
struct ClickCase {
    const WindowDescription* window;
    QPoint press;
    QPoint release;
    const char* expected;  // "" for no click
    const char* what;
};

class RealClicks : public FormWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RealClicks, ReachTheControlInFrontOrNothing) {
    const ClickCase& c = GetParam();
    auto window = open(*c.window);
    // The events go to the window itself, so its own search for the control under the point is
    // what is tested.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, c.press);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, c.release);
    if (*c.expected == '\0') {
        EXPECT_TRUE(events.clicks.empty()) << c.what;
    } else {
        // Stops here on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(events.clicks.size(), 1u) << c.what;
        EXPECT_EQ(events.clicks[0], clickOf(*c.window, c.expected)) << c.what;
    }
}

// The overlap rows fix which control is in front. On Form2, (100, 46) lies below the top of Image2
// at row 45 and above row 48, where its overlap band has ended, and the click must go to Image2.
// The press at (20, 25) released at (20, 60) starts on one icon and ends on another, so neither is
// clicked.
INSTANTIATE_TEST_SUITE_P(
    Windows, RealClicks,
    ::testing::Values(
        ClickCase{&form1::description, {20, 25}, {20, 25}, "Image3", "picture category icon"},
        ClickCase{&form1::description, {20, 25}, {20, 60}, "", "pressed on one icon, released on another"},
        ClickCase{&form1::description, {20, 25}, {60, 5}, "", "released on bare background"},
        ClickCase{&form1::description, {5, 5}, {5, 5}, "", "bare background"},
        ClickCase{&form4::description, {235, 56}, {235, 56}, "Image31", "shared strip of \"1\" and \"10\""},
        ClickCase{&form4::description, {269, 16}, {269, 16}, "", "heading \"Star Trek Videos\""},
        ClickCase{&form2::description, {2, 300}, {2, 300}, "", "strip left of \"Snapshots\""},
        ClickCase{&form2::description, {100, 46}, {100, 46}, "Image2", "band of \"Real Ads\" and \"Ads\""},
        ClickCase{&form3::description, {80, 35}, {80, 35}, "Image2", "band of \"Atomic Cafe\" and \"Answer Machine\""}));

TEST_F(FormWindowTest, OnlyThePrimaryButtonClicksAndADoubleClickCountsOnce) {
    auto window = open(form1::description);
    // The point lies on an icon that answers the left button, so only the button can be the reason
    // for no click.
    QTest::mouseClick(window.get(), Qt::RightButton, {}, {20, 25});
    EXPECT_TRUE(events.clicks.empty());
    // What a window system delivers for a double click: press, release,
    // double-click press, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const QPointF at(20, 25);
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        // Delivered at once, without the event loop, so the count can be read right after the
        // loop.
        QApplication::sendEvent(window.get(), &event);
    }
    // The first press and release make the one click; the double-click press and its release must
    // add nothing.
    EXPECT_EQ(events.clicks.size(), 1u);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, {20, 25});
    EXPECT_EQ(events.clicks.size(), 2u) << "a separate click counts again";
}

TEST_F(FormWindowTest, ClicksOnTextBoxesReachNoProcedureAndTheirTextCannotBeChanged) {
    auto window = open(form1::description);
    // Text boxes are real child widgets, found by object name, so the mouse and key events below
    // are sent to the box and not to the window.
    auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text1, nullptr);
    QTest::mouseClick(text1, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(events.clicks.empty());
    QTest::keyClicks(text1, "xyz");
    EXPECT_EQ(text1->text(), QStringLiteral("Picture"));
    // Read-only still allows selecting, so the text can be marked but not altered.
    text1->selectAll();
    EXPECT_EQ(text1->selectedText(), QStringLiteral("Picture"));
}

TEST_F(FormWindowTest, TextBoxesShowTheirTextsInTabOrder) {
    auto window = open(form1::description);
    const std::vector<std::pair<QString, QString>> expected{
        {"Text1", "Picture"}, {"Text2", "Audio"}, {"Text3", "Misc."},
        {"Text4", "Written"}, {"Text5", "Install Wav"}};
    // The walk starts at Text1 and follows Qt's focus chain, so the order of the expected list is
    // itself under test.
    QWidget* widget = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    for (const auto& [name, text] : expected) {
        // Gives null for anything but a line edit, so another named widget between two boxes, or a
        // chain that ends early, fails the next check.
        auto* box = qobject_cast<QLineEdit*>(widget);
        ASSERT_NE(box, nullptr) << "expected " << name.toStdString();
        EXPECT_EQ(box->objectName(), name);
        EXPECT_EQ(box->text(), text);
        EXPECT_TRUE(box->isReadOnly());
        // Moves on at least once, then past widgets without a name. The chain is a ring, so
        // reaching the window again also ends the search.
        do {
            widget = widget->nextInFocusChain();
        } while (widget != window.get() && widget->objectName().isEmpty());
    }
}

struct TipCase {
    QPoint at;
    const char* expected;  // "" for no tooltip
};

class Tooltips : public FormWindowTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Tooltips, ShowTheExactText) {
    auto window = open(form1::description);
    // Tooltips belong to the whole application, so one left by an earlier case is dismissed before
    // the new request.
    QToolTip::hideText();
    // Sending the help event directly replaces hovering and the wait before a tip appears.
    QHelpEvent help(QEvent::ToolTip, GetParam().at, window->mapToGlobal(GetParam().at));
    QApplication::sendEvent(window.get(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(GetParam().expected));
    QToolTip::hideText();
}

// The texts are compared character for character, so their spelling and double spaces are part of
// what is expected. The point (50, 220) lies inside the 32 by 32 icon at (34, 211), which shows
// that a picture can be without a tip.
INSTANTIATE_TEST_SUITE_P(
    Form1, Tooltips,
    ::testing::Values(TipCase{{20, 25}, "Picture Files"}, TipCase{{20, 60}, "Audio Files"},
                      TipCase{{20, 100}, "Mic Stuff"},
                      TipCase{{20, 140}, "Jokes  Sometimes you need to press this twice?"},
                      TipCase{{10, 180}, "If WAVs do not play on your systemInstall MPEG wav driver. "},
                      TipCase{{50, 220}, ""}, TipCase{{5, 5}, ""}));

TEST_F(FormWindowTest, ACloseAsksFirstAndStaysWhenRefused) {
    auto window = open(form2::description);
    events.allowClose = false;
    // close() asks through closeRequested; with a refusal the window stays up, and the same call
    // succeeds once the answer changes.
    window->close();
    EXPECT_TRUE(window->isVisible());
    events.allowClose = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// The registry on the real Qt host.
class QtRegistry : public ::testing::Test {
protected:
    // The order of these members matters: the system is built from the journal and the launcher
    // from the system, and they are destroyed in reverse.
    testing::Journal journal;
    testing::RecordingSystem system{journal};
    ProgramLauncher launcher{system};
    QtWindowHost host;
};

void noLoad(FormContext&) {}
// A copy of Form1's description that differs only in its load procedure. It stands at namespace
// scope because the registries below are given its address.
const WindowDescription kQuietForm1 = [] {
    WindowDescription description = form1::description;
    description.load = noLoad;  // no media at start-up
    return description;
}();

TEST_F(QtRegistry, ShowHideCloseAndRebuildOnRealWindows) {
    FormRegistry registry({&kQuietForm1, &form2::description, &form3::description,
                           &form4::description}, host, launcher,
                          testing::recordingControls(journal));
    ASSERT_EQ(registry.start(), std::nullopt);
    FormWindow* main = host.formWindow(FormId::Form1);
    ASSERT_TRUE(main && main->isVisible());
    EXPECT_EQ(host.formWindow(FormId::Form2), nullptr) << "built only when first shown";

    registry.ShowForm(FormId::Form2);
    // A QPointer turns null when its window is deleted, so the test can check for destruction
    // without touching a dead object.
    QPointer<FormWindow> first = host.formWindow(FormId::Form2);
    ASSERT_TRUE(first && first->isVisible());
    // Moves the window away from its first place, so that a kept position can be told from a fresh
    // placement.
    first->move(first->pos() + QPoint(40, 30));
    const QPoint moved = first->pos();

    registry.HideForm(FormId::Form2);
    EXPECT_FALSE(first->isVisible());
    registry.ShowForm(FormId::Form2);
    // The same object is expected: hiding keeps the window, while closing it below does not.
    EXPECT_EQ(host.formWindow(FormId::Form2), first.data());
    EXPECT_EQ(first->pos(), moved) << "shown again where it was hidden";

    first->close();  // the close button
    // The closed window is deleted through a posted event. No event loop runs here, so that event
    // has to be delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed window is destroyed";
    EXPECT_FALSE(registry.exists(FormId::Form2));

    registry.ShowForm(FormId::Form2);
    FormWindow* rebuilt = host.formWindow(FormId::Form2);
    ASSERT_NE(rebuilt, nullptr);
    // The earlier move by (40, 30) is forgotten, because it belonged to the destroyed window.
    EXPECT_EQ(rebuilt->geometry().topLeft(), QPoint(9, 34)) << "placed as at its first showing";
}

TEST_F(QtRegistry, AFailingStepShowsTheModalErrorBoxThenEndsWithStatusOne) {
    // Makes the change of folder fail when the picture button is clicked further down.
    system.missingFolders = {u"\\picture\\ads"};
    FormRegistry registry({&kQuietForm1, &form2::description, &form3::description,
                           &form4::description}, host, launcher,
                          testing::recordingControls(journal));
    ASSERT_EQ(registry.start(), std::nullopt);
    registry.ShowForm(FormId::Form2);

    QString shownText;
    // The error box is modal and holds up the click that raised it, so the answer has to come from
    // a timer that fires while the box is open.
    QTimer dismisser;  // answers the box as soon as it is up
    QObject::connect(&dismisser, &QTimer::timeout, [&] {
        // The timer fires every 10 ms, and the cast gives null until a message box is the active
        // modal window.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Read before accept, which closes the box.
            shownText = box->text();
            box->accept();
        }
    });
    dismisser.start(10);
    int status = -1;
    // Queued so that the click happens inside exec(): a request to quit made before the event loop
    // runs would have no effect.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(host.formWindow(FormId::Form2), Qt::LeftButton, {}, {100, 60});
    });
    // Returns once the failure has ended the application, with the status that it passed on.
    status = QApplication::exec();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(shownText.startsWith("Run-time error 76: Path not found: E:\\picture\\ads"))
        << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("change directory to \\picture\\ads"));
    // The failure stops the rest of the click's procedure, so the journal must hold no hiding of
    // Form2.
    EXPECT_EQ(std::count(journal.entries().begin(), journal.entries().end(), "hide Form2"), 0);
    // The end takes down the main window too, not only the one that was clicked.
    EXPECT_FALSE(registry.exists(FormId::Form1));
}

}  // namespace
}  // namespace discmenu

// The player's keys on its real widgets, on a ten-second clip: each works
// wherever the focus is in the window, and Tab goes through the controls.

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QTest>

#include "player/PictureView.h"
#include "tests/player/PlayerRig.h"

namespace discmenu::player {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using std::chrono::nanoseconds;

double seconds(std::optional<nanoseconds> time) { return time ? std::chrono::duration<double>(*time).count() : -1; }

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.open();
        ASSERT_TRUE(waitUntil([&] { return m_window.state() == PlayerWindow::State::Playing; }))
            << m_window.faultText().toStdString();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m_window, key); }
    // Waits for the paused window to stand at `at` seconds and to show the
    // picture there: the position moves at the seek, the picture when it
    // has been decoded and drawn.
    bool showsNear(double at) {
        return waitUntil([&] {
            const double position = seconds(m_window.position());
            const Picture* shown = m_window.pictureView().picture();
            if (std::abs(position - at) >= 0.2 || shown == nullptr || !shown->time()) return false;
            // The picture shown is the one that stands at the position.
            const double from = seconds(shown->time());
            const double until = from + (shown->duration() ? seconds(shown->duration()) : 0.2);
            return from <= position + 0.001 && position < until + 0.001;
        });
    }

    PlayerWindow m_window{QString::fromStdString(clipPath("long.mov").string())};
};

TEST_F(Keys, SpacePausesAndPlaysWhereverTheFocusIs) {
    for (const char* control : {"Volume", "Position", "Stop"}) {
        for (QWidget* child : m_window.findChildren<QWidget*>())
            if (child->accessibleName() == control) child->setFocus();
        ASSERT_EQ(QApplication::focusWidget()->accessibleName().toStdString(), control);
        // From the start each time, so that a slow round on a loaded machine
        // never meets the clip's end, where it stops of itself.
        press(Qt::Key_Home);
        // Until the picture there is shown: the seek is over.
        ASSERT_TRUE(waitUntil([&] {
            const Picture* shown = m_window.pictureView().picture();
            return shown != nullptr && shown->time() && seconds(shown->time()) < 1;
        }));
        press(Qt::Key_Space);
        EXPECT_EQ(m_window.state(), PlayerWindow::State::Paused) << control;
        ASSERT_TRUE(waitUntil([&] { return m_window.position().has_value(); }));
        const double at = seconds(m_window.position());
        QTest::qWait(300);
        EXPECT_NEAR(seconds(m_window.position()), at, 0.05) << "moved on while paused, focus on " << control;
        press(Qt::Key_Space);
        EXPECT_EQ(m_window.state(), PlayerWindow::State::Playing) << control;
        // Playing on shows in the pictures drawn after the paused one.
        EXPECT_TRUE(waitUntil([&] {
            const Picture* shown = m_window.pictureView().picture();
            return shown != nullptr && seconds(shown->time()) > at + 0.1;
        })) << "did not play on from " << at << " s, focus on " << control;
    }
}

TEST_F(Keys, HomeEndLeftAndRightSeekToThePictureThere) {
    press(Qt::Key_Space);
    ASSERT_EQ(m_window.state(), PlayerWindow::State::Paused);
    press(Qt::Key_Home);
    EXPECT_TRUE(showsNear(0)) << seconds(m_window.position());
    const auto start = pixelsOf(*m_window.pictureView().picture());
    // A twentieth of ten seconds is less than the shortest step, a second.
    press(Qt::Key_Right);
    EXPECT_TRUE(showsNear(1)) << seconds(m_window.position());
    press(Qt::Key_Right);
    EXPECT_TRUE(showsNear(2)) << seconds(m_window.position());
    press(Qt::Key_Left);
    EXPECT_TRUE(showsNear(1)) << seconds(m_window.position());
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(*m_window.pictureView().picture()) != start; }))
        << "the picture did not change with the seek";
    press(Qt::Key_End);
    EXPECT_TRUE(showsNear(10)) << seconds(m_window.position());
    press(Qt::Key_Home);
    EXPECT_TRUE(showsNear(0)) << seconds(m_window.position());
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(*m_window.pictureView().picture()) == start; }))
        << "Home did not show the first picture again";
}

TEST_F(Keys, MMutesAndSoundsAgainAndTheButtonSaysWhich) {
    QWidget* mute = nullptr;
    for (QWidget* child : m_window.findChildren<QWidget*>())
        if (child->accessibleName() == "Mute") mute = child;
    ASSERT_NE(mute, nullptr);
    press(Qt::Key_M);
    EXPECT_TRUE(m_window.muted());
    EXPECT_EQ(mute->accessibleName().toStdString(), "Sound on");
    press(Qt::Key_M);
    EXPECT_FALSE(m_window.muted());
    EXPECT_EQ(mute->accessibleName().toStdString(), "Mute");
}

TEST_F(Keys, TabGoesThroughTheControlsInOrderAndEnterPressesTheFocusedOne) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) press(Qt::Key_Tab);
        names.push_back(QApplication::focusWidget()->accessibleName().toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pause", "Stop", "Position", "Mute", "Volume", "Pause"}));
    // Back on the Pause button: Enter presses it.
    press(Qt::Key_Return);
    EXPECT_EQ(m_window.state(), PlayerWindow::State::Paused);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName().toStdString(), "Play");
}

TEST_F(Keys, EscapeClosesTheWindow) {
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !m_window.isVisible(); }, 10s));
}

}  // namespace
}  // namespace discmenu::player

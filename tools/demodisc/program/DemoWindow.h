#pragma once
// The small window of the demo program: titled with the program's file name
// ("show.exe"), it says which program was started, in which folder and with
// which arguments. It closes on its button or by itself after a while, so
// that a demo session does not pile up windows.

#include <QTimer>
#include <QWidget>
#include <chrono>

#include "tools/demodisc/record/StartRecord.h"

class QPushButton;

namespace discmenu::demo {

class DemoWindow final : public QWidget {
public:
    DemoWindow(const StartRecord& record, std::chrono::seconds closeAfter);

private:
    // Shows the whole seconds left and arms the timer for the moment that
    // count next drops; closes the window once the deadline has passed.
    void tick();

    QPushButton* m_closeButton = nullptr;
    // Single-shot and precise: a coarse timer may fire up to 5 % early, and
    // the window would then close before the time its button shows.
    QTimer m_countdown;
    // When the window closes, on the steady clock: every tick reads the time
    // left from it, so a late or early tick never adds up into a wrong count.
    std::chrono::steady_clock::time_point m_deadline;
};

// The window title: the program's file name in lower case, "show.exe" for
// ".../PICTURE/ADS/SHOW.EXE", which is how the menu names every program
// whatever letter case the disc shows.
QString titleFor(const StartRecord& record);

}  // namespace discmenu::demo

#pragma once
// The small window of the demo program: titled with the program's file name
// ("show.exe"), it says which program was started, in which folder and with
// which arguments. It closes on its button or by itself after a while, so
// that a demo session does not pile up windows.

#include <QTimer>
#include <QWidget>
#include <chrono>

#include "tools/demodisc/program/StartRecord.h"

class QPushButton;

namespace discmenu::demo {

class DemoWindow final : public QWidget {
public:
    DemoWindow(const StartRecord& record, std::chrono::seconds closeAfter);

private:
    void tick();  // once a second
    void showTimeLeft();

    QPushButton* m_closeButton = nullptr;
    QTimer m_countdown;
    std::chrono::seconds m_left;
};

// The window title: the program's file name in lower case, "show.exe" for
// ".../PICTURE/ADS/SHOW.EXE", which is how the menu names every program
// whatever letter case the disc shows.
QString titleFor(const StartRecord& record);

}  // namespace discmenu::demo

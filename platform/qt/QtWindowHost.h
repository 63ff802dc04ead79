#pragma once
// The window host on Qt 6 Widgets: builds FormWindows, shows the run-time
// error box and ends the message loop.

#include <QPointer>

#include <array>

#include "base/window/WindowHost.h"
#include "platform/qt/FormWindow.h"

namespace discmenu {

class QtWindowHost final : public WindowHost {
public:
    QtWindowHost();

    std::unique_ptr<Window> createWindow(const WindowDescription& description,
                                         WindowEvents& events) override;

    // A modal box titled "discmenu" with the error's message; the same text
    // goes to stderr as one line.
    void reportRunTimeError(const RuntimeError& error) override;

    void quit(int exitStatus) override;

    // Last created window of each name, for tests; null once destroyed.
    FormWindow* formWindow(FormId form) const;

private:
    std::array<QPointer<FormWindow>, 4> m_windows;
    FocusCues m_cues;  // one for all the windows
};

}  // namespace discmenu

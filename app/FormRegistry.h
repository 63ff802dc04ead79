#pragma once
// The set of the program's windows: one slot for each of Form1 to Form4,
// empty or holding the one window built from that name's description.
//
// It owns each window's multimedia control, made through the control factory
// when the window is built from a description that holds one, and destroyed
// (its device stopped) just before the window goes.
//
// It is also the event boundary. Every procedure runs through it, one at a
// time and each to its end; a RuntimeError or any other failure that escapes
// a procedure is shown in the run-time error box and ends the program with a
// non-zero status. EndProgram ends it with status 0.
//
// Closing: a window closed by the user is destroyed and its slot emptied;
// the next ShowForm rebuilds it from its description. When a close, or a
// procedure (a category entry hiding its window after Form1 was closed),
// leaves no window visible, the program ends with status 0: hidden windows
// alone would leave a process with nothing on screen. A procedure ends
// first, so the entry's program has been started. A close that arrives
// while a procedure runs is refused.

#include <array>
#include <memory>
#include <optional>

#include "base/MultimediaControl.h"
#include "actions/ProgramLauncher.h"
#include "base/window/Descriptions.h"
#include "app/Forms.h"
#include "base/window/WindowHost.h"

namespace discmenu {

using DescriptionTable = std::array<const WindowDescription*, 4>;  // by FormId

class FormRegistry final : public Forms, private WindowEvents {
public:
    FormRegistry(const DescriptionTable& descriptions, WindowHost& host,
                 ProgramLauncher& launcher, MultimediaControlFactory makeControl);
    ~FormRegistry() override;

    // Start-up: creates the start-up window, runs its load procedure while
    // nothing is visible, then shows and activates it. Returns the exit
    // status when the program already ended during start-up.
    std::optional<int> start(FormId startupForm = FormId::Form1);

    void ShowForm(FormId form) override;
    void HideForm(FormId form) override;
    [[noreturn]] void EndProgram() override;

    bool exists(FormId form) const { return slot(form) != nullptr; }
    Window* window(FormId form) { return slot(form).get(); }
    // The window's multimedia control; null when it does not exist or has none.
    MultimediaControl* multimediaControl(FormId form) { return control(form).get(); }
    bool busy() const { return m_busy; }

    // Set once the program has ended; no procedure runs after that.
    std::optional<int> exitStatus() const { return m_exitStatus; }

private:
    void clicked(FormId form, Procedure click) override;
    bool closeRequested(FormId form) override;

    template <typename Body>
    void runProcedure(Body&& body);
    void endProgram(int exitStatus);
    void destroy(FormId form);
    bool anyVisible() const;
    void endIfNothingVisible();
    FormContext contextFor(FormId form);

    std::unique_ptr<Window>& slot(FormId form) { return m_slots[formIndex(form)]; }
    const std::unique_ptr<Window>& slot(FormId form) const { return m_slots[formIndex(form)]; }
    std::unique_ptr<MultimediaControl>& control(FormId form) { return m_controls[formIndex(form)]; }

    DescriptionTable m_descriptions;
    WindowHost& m_host;
    ProgramLauncher& m_launcher;
    MultimediaControlFactory m_makeControl;
    std::array<std::unique_ptr<Window>, 4> m_slots;
    // Declared after the windows, so that they go first when the registry does.
    std::array<std::unique_ptr<MultimediaControl>, 4> m_controls;
    bool m_busy = false;
    std::optional<int> m_exitStatus;
};

}  // namespace discmenu

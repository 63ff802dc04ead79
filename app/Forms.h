#pragma once
// The three operations a procedure has on the program's windows.

#include "base/window/FormId.h"

namespace discmenu {

class Forms {
public:
    virtual ~Forms() = default;

    // Creates the window on first use (running its load procedure before it
    // is first shown), then makes it visible and active. Modeless: returns at once.
    virtual void ShowForm(FormId form) = 0;

    // Makes an existing window invisible; it keeps everything it holds.
    virtual void HideForm(FormId form) = 0;

    // Ends the program at once, with every window. Does not return: the
    // calling procedure goes no further.
    [[noreturn]] virtual void EndProgram() = 0;
};

// Thrown by EndProgram to unwind the running procedure; only the event
// dispatcher catches it.
struct ProgramEnd {};

}  // namespace discmenu

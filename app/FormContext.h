#pragma once
// What a window's procedures can reach: the windows, the program launcher and
// the window's own multimedia control. A procedure gets the context of the
// window whose event it handles, so the clip player always drives that
// window's control.

#include "actions/ClipPlayer.h"
#include "base/MultimediaControl.h"
#include "actions/ProgramLauncher.h"
#include "app/Forms.h"
#include "base/RuntimeError.h"

namespace discmenu {

class FormContext {
public:
    FormContext(Forms& forms, ProgramLauncher& launcher, MultimediaControl* mmControl)
        : m_forms(forms), m_launcher(launcher), m_mmControl(mmControl) {}

    Forms& forms() { return m_forms; }
    ProgramLauncher& launcher() { return m_launcher; }

    // The window's MMControl1. Only windows whose description holds one call this.
    MultimediaControl& MMControl1();

private:
    Forms& m_forms;
    ProgramLauncher& m_launcher;
    MultimediaControl* m_mmControl;
};

}  // namespace discmenu

#pragma once
// An entry that starts a program of the disc names it once: its click
// procedure runs the window's steps on the program given here, and the
// control's description lists it (ControlDescription::starts) for the
// window's table of the disc's programs (DiscPrograms.h). The compiler
// makes one procedure for each entry, with no argument but the window.

#include <string_view>

#include "base/window/Descriptions.h"

namespace discmenu {

// A window's steps for its program entries (the sound, the launch, the hide).
using ProgramSteps = void (*)(FormContext&, const DiscProgram&);

template <const DiscProgram& Program, ProgramSteps Steps>
void runProgramSteps(FormContext& form) {
    Steps(form, Program);
}

// picture: null for a hot zone.
template <const DiscProgram& Program, ProgramSteps Steps>
constexpr ControlDescription programEntry(std::string_view name, ControlRect rect, const art::Picture* picture,
                                          std::u16string_view spokenName) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = picture,
            .click = runProgramSteps<Program, Steps>, .spokenName = spokenName, .starts = &Program};
}

}  // namespace discmenu

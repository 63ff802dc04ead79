#pragma once
// An entry that starts a program of the disc names it once: its click
// procedure is the window's steps for its program entries, made for the
// program given here, and the control's description lists it
// (ControlDescription::starts) for the window's table of the disc's
// programs (DiscPrograms.h). The compiler makes one procedure for each
// entry, with no argument but the window: the steps themselves, with the
// program as a constant, and nothing between the click and them.

#include <string_view>

#include "base/window/Descriptions.h"

namespace discmenu {

// A window's steps for its program entries (the sound, the launch, the
// hide): a class template whose static `click(FormContext&)` takes the
// program from its argument, as in
//   template <const DiscProgram& Viewer> struct OpenCollection {
//       static void click(FormContext& form);
//   };
template <template <const DiscProgram&> class Steps, const DiscProgram& Program>
concept ProgramSteps = requires(FormContext& form) { Steps<Program>::click(form); };

// picture: null for a hot zone.
template <const DiscProgram& Program, template <const DiscProgram&> class Steps>
    requires ProgramSteps<Steps, Program>
constexpr ControlDescription programEntry(std::string_view name, ControlRect rect, const art::Picture* picture,
                                          std::u16string_view spokenName) {
    return {.name = name, .kind = ControlKind::Image, .rect = rect, .picture = picture,
            .click = Steps<Program>::click, .spokenName = spokenName, .starts = &Program};
}

}  // namespace discmenu

#pragma once
// The soak run's clicks, round by round. A round visits every window:
//   - the misc menu: its button, a run of twenty video entries (the window
//     stays), then a program entry that hides it, or on odd rounds its
//     close button;
//   - the audio menu twice: its button, then one entry that hides it; every
//     third round the second visit closes the window instead;
//   - Form1's buttons that start a program (jokes, sound driver);
//   - on even rounds the picture menu: its button, then an entry (its click
//     sound, then the start); every fourth visit its close button instead.
// Mostly starts, then, with the waited category and picture sounds where a
// window must be opened. Entries rotate from round to round so that every
// entry of every window comes up, and two clicks in a row never land on the
// same spot (which would make a double click). Each round ends with every
// category window hidden or closed, so rounds end in the same state and
// whatever one leaves behind adds up over the run.

#include <cstddef>
#include <span>
#include <vector>

#include "tests/support/menu/MenuSurvey.h"

namespace discmenu::soak {

struct SoakStep {
    enum class Kind { Click, Close };
    Kind kind;
    FormId form;
    const ControlDescription* control = nullptr;  // Click only
};

std::vector<SoakStep> soakRound(const MenuSurvey& survey, int round);

std::size_t clicksIn(std::span<const SoakStep> steps);

}  // namespace discmenu::soak

#pragma once
// What each clickable control of the menu does, found by clicking it in a
// fresh model of the menu (MenuModel) rather than by its name: which of
// Form1's buttons shows which category window, starts a program or ends the
// program, and which entries of a category window hide it after their start
// and which leave it shown (the misc menu's video entries), and what each
// control that starts a program starts.

#include <array>
#include <vector>

#include "tests/support/menu/MenuModel.h"
#include "base/window/Descriptions.h"

namespace discmenu::soak {

using Controls = std::vector<const ControlDescription*>;

// A control that starts one program, and that start as the menu hands it to
// the system (with the model's root-relative folders).
struct Starter {
    FormId form;
    const ControlDescription* control;
    e2e::ModelStart start;
};

struct MenuSurvey {
    std::array<const ControlDescription*, 4> categoryButton{};  // by FormId; none for Form1
    Controls launchButtons;                                      // Form1: start a program, nothing else
    const ControlDescription* exitButton = nullptr;
    std::array<Controls, 4> hidingEntries;                       // by FormId, in stored order
    std::array<Controls, 4> stayingEntries;
    std::vector<Starter> starters;                               // every entry and launch button
};

// Throws std::logic_error when a control does something the survey has no
// place for (two buttons for one window, an entry that starts nothing).
MenuSurvey surveyMenu();

// The survey, made once.
const MenuSurvey& menuSurvey();

}  // namespace discmenu::soak

#pragma once
// The menu's own logic run beside the real program, on recording fakes: the
// same window descriptions, hit rule, procedures and registry, with windows
// that are only records and a system that only notes what it would start.
// A test applies each click to both and compares what the real program did
// (its windows on screen, the records of the programs it started) with what
// the model says the click means. The model is itself checked against the
// menu's tables by the unit tests; here it answers "which entry lies at this
// pixel, and what does it start", for every pixel a test clicks.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/window/Descriptions.h"
#include "base/window/FormId.h"

namespace discmenu::e2e {

// A program start as the menu hands it to the system: the command line and
// the current folder at that moment, both root-relative ("\picture\ads").
struct ModelStart {
    std::string commandLine;
    std::string folder;
};

struct ModelClick {
    const ControlDescription* control = nullptr;  // what lies in front there; null: bare ground
    std::vector<ModelStart> starts;               // in order
    bool ended = false;                           // the program ended
};

class MenuModel {
public:
    // startFolder: the root-relative folder the menu was started in ("\" for
    // the root). Runs the start-up, so Form1 is visible.
    explicit MenuModel(std::string startFolder);
    ~MenuModel();
    MenuModel(const MenuModel&) = delete;
    MenuModel& operator=(const MenuModel&) = delete;

    // A click at a client pixel of a visible window.
    ModelClick click(FormId form, int x, int y);

    // The close button of an existing window.
    void close(FormId form);

    bool exists(FormId form) const;
    bool visible(FormId form) const;
    bool ended() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

const WindowDescription& descriptionOf(FormId form);

// The control of that name in the window's description; throws
// std::invalid_argument when there is none.
const ControlDescription& controlNamed(FormId form, std::string_view name);

}  // namespace discmenu::e2e

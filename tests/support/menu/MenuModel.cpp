/*
 * Runs the menu's registry and launcher against a fake window host and a system that only notes
 * starts, so a test can ask what a click means. A click goes through the fake host, and the starts
 * it causes pile up in ModelSystem, from which click() cuts out its own share. The state lives as
 * long as the model, so earlier clicks and closes affect later answers.
 */
#include "tests/support/menu/MenuModel.h"

#include <stdexcept>

#include "tests/fakes/FakeWindowHost.h"
#include "actions/ProgramLauncher.h"
#include "app/FormRegistry.h"
#include "base/window/HitTest.h"
#include "base/Text.h"
#include "windows/FormTable.h"

namespace discmenu::e2e {

namespace {

// Starts nothing; notes each start with the folder that is current then.
// The drive has no name, so the current directory reads back root-relative
// ("\jokes") and command lines built from it stay root-relative too.
class ModelSystem final : public System {
public:
    explicit ModelSystem(std::string startFolder) : m_folder(std::move(startFolder)) {}

    void setCurrentDirectory(std::u16string_view folder) override { m_folder = toUtf8(folder); }
    std::u16string currentDirectory() override { return fromUtf8(m_folder); }
    void startProgram(std::u16string_view commandLine) override {
        // The folder is copied now, because a later setCurrentDirectory must not alter starts
        // already noted.
        starts.push_back({toUtf8(commandLine), m_folder});
    }

    std::vector<ModelStart> starts;

private:
    std::string m_folder;
};

}  // namespace

// Members are built in declaration order: launcher takes system, host takes journal, and registry
// takes host, launcher and journal. Keep each one after those it is built from.
struct MenuModel::State {
    explicit State(std::string startFolder)
        : system(std::move(startFolder)), launcher(system), host(journal),
          registry(formDescriptions(), host, launcher, testing::recordingControls(journal)) {}

    ModelSystem system;
    ProgramLauncher launcher;
    testing::Journal journal;
    testing::FakeWindowHost host;
    FormRegistry registry;
};

MenuModel::MenuModel(std::string startFolder)
    : m_state(std::make_unique<State>(std::move(startFolder))) {
    m_state->registry.start();
}

// Defined here because unique_ptr can delete State only where the type is complete.
MenuModel::~MenuModel() = default;

ModelClick MenuModel::click(FormId form, int x, int y) {
    if (!visible(form)) {
        throw std::logic_error("the model has no visible " + std::string(formName(form)) +
                               " to click on");
    }
    ModelClick outcome;
    outcome.control = controlAt(descriptionOf(form), toTwips(x), toTwips(y));
    // The list of starts grows over the model's whole life; with 2 noted before and 3 after, the
    // outcome holds just the third.
    const std::size_t before = m_state->system.starts.size();
    // Both the hit test and the host take twips, so the client pixel is converted the same way for
    // each.
    m_state->host.clickAt(form, toTwips(x), toTwips(y));
    outcome.starts.assign(m_state->system.starts.begin() + static_cast<std::ptrdiff_t>(before),
                          m_state->system.starts.end());
    outcome.ended = ended();
    return outcome;
}

void MenuModel::close(FormId form) { m_state->host.requestClose(form); }

bool MenuModel::exists(FormId form) const { return m_state->host.window(form) != nullptr; }

// Once the program has ended no window counts as visible, whatever its record says, so a further
// click() throws.
bool MenuModel::visible(FormId form) const {
    const testing::FakeWindow* window = m_state->host.window(form);
    return window != nullptr && window->isVisible() && !ended();
}

bool MenuModel::ended() const { return m_state->host.quitStatus.has_value(); }

const WindowDescription& descriptionOf(FormId form) {
    return *formDescriptions()[formIndex(form)];
}

const ControlDescription& controlNamed(FormId form, std::string_view name) {
    for (const ControlDescription& control : descriptionOf(form).controls)
        if (control.name == name) return control;
    throw std::invalid_argument(std::string(formName(form)) + " has no control " + std::string(name));
}

}  // namespace discmenu::e2e

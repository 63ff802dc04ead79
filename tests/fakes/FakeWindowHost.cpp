/*
 * Stands in for a windowing toolkit: creating, showing, hiding and destroying a window only sets a
 * flag, keeps the host's map and adds a journal entry. Clicks and close requests enter through the
 * host, which finds the window by its form and passes them to the WindowEvents given at creation.
 * The caller of createWindow owns the window while the host keeps a bare pointer, so the host and
 * the description must outlive it.
 */
#include "tests/fakes/FakeWindowHost.h"

#include "base/window/HitTest.h"

namespace discmenu::testing {

FakeWindow::FakeWindow(FakeWindowHost& host, const WindowDescription& description,
                       WindowEvents& events)
    : m_host(host), m_description(description), m_events(events) {
    // The map has one place per form, so a second window of the same form would take over the
    // first one's entry.
    host.m_windows[description.name] = this;
    host.journal().add("create " + std::string(formName(description.name)));
}

FakeWindow::~FakeWindow() {
    // Once the entry is gone, window() answers null instead of a dangling pointer.
    m_host.m_windows.erase(m_description.name);
    m_host.journal().add("destroy " + std::string(formName(m_description.name)));
}

void FakeWindow::show() {
    m_visible = true;
    m_host.journal().add("show " + std::string(formName(m_description.name)));
}

void FakeWindow::hide() {
    m_visible = false;
    m_host.journal().add("hide " + std::string(formName(m_description.name)));
}

const ControlDescription* FakeWindow::controlAt(Twips x, Twips y) const {
    return discmenu::controlAt(m_description, x, y);
}

std::unique_ptr<Window> FakeWindowHost::createWindow(const WindowDescription& description,
                                                     WindowEvents& events) {
    return std::make_unique<FakeWindow>(*this, description, events);
}

void FakeWindowHost::reportRunTimeError(const RuntimeError& error) {
    lastError = error.message();
    m_journal.add("error box: " + std::string(error.what()));
}

void FakeWindowHost::quit(int exitStatus) {
    quitStatus = exitStatus;
    m_journal.add("quit " + std::to_string(exitStatus));
}

FakeWindow* FakeWindowHost::window(FormId form) const {
    auto it = m_windows.find(form);
    return it == m_windows.end() ? nullptr : it->second;
}

bool FakeWindowHost::click(FormId form, std::string_view controlName) {
    FakeWindow* target = window(form);
    // A hidden window takes no clicks, as a user could not reach it.
    if (target == nullptr || !target->isVisible()) return false;
    for (const ControlDescription& control : target->description().controls) {
        if (control.name == controlName) {
            // A control without a click handler still counts as found: the result is true, but no
            // event goes out.
            if (control.click != nullptr) target->m_events.clicked(form, control.click);
            return true;
        }
    }
    return false;
}

bool FakeWindowHost::clickAt(FormId form, Twips x, Twips y) {
    FakeWindow* target = window(form);
    if (target == nullptr || !target->isVisible()) return false;
    // An empty spot or a control without a handler is a click that does nothing, and still returns
    // true.
    if (const ControlDescription* control = target->controlAt(x, y); control && control->click)
        target->m_events.clicked(form, control->click);
    return true;
}

bool FakeWindowHost::requestClose(FormId form) {
    FakeWindow* target = window(form);
    // Unlike a click, this reaches a hidden window too; the answer is the event handler's own.
    return target != nullptr && target->m_events.closeRequested(form);
}

}  // namespace discmenu::testing

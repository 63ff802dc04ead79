/*
 * Creates windows on demand, runs their procedures and decides when the program ends. Start-up and
 * clicks go through runProcedure, which turns whatever way the procedure ends into either a return
 * to the event loop or endProgram. m_busy keeps further clicks and closes out while a procedure
 * runs, and m_exitStatus keeps them out once the program has ended.
 */
#include "app/FormRegistry.h"

#include <new>
#include <string>
#include <utility>

#include "app/FormContext.h"

namespace discmenu {

FormRegistry::FormRegistry(const DescriptionTable& descriptions, WindowHost& host,
                           ProgramLauncher& launcher, MultimediaControlFactory makeControl)
    : m_descriptions(descriptions), m_host(host), m_launcher(launcher),
      m_makeControl(std::move(makeControl)) {}

FormRegistry::~FormRegistry() = default;

std::optional<int> FormRegistry::start(FormId startupForm) {
    runProcedure([&] { ShowForm(startupForm); });
    return m_exitStatus;
}

FormContext FormRegistry::contextFor(FormId form) {
    // The pointer is null for a window without a multimedia control; FormContext throws only if a
    // procedure asks for it.
    return FormContext(*this, m_launcher, control(form).get());
}

void FormRegistry::ShowForm(FormId form) {
    if (!slot(form)) {
        const WindowDescription& description = *m_descriptions[formIndex(form)];
        // The slot is filled before the load procedure runs, so a ShowForm for the same window
        // from there finds it and does not build a second one.
        slot(form) = m_host.createWindow(description, *this);
        for (const ControlDescription& c : description.controls) {
            if (c.kind == ControlKind::MultimediaControl) control(form) = m_makeControl(formName(form), c.name);
        }
        if (description.load != nullptr) {
            FormContext context = contextFor(form);
            // Called directly, not through runProcedure: an exception from load unwinds the
            // procedure that asked for the window too.
            description.load(context);
        }
    }
    slot(form)->show();
}

void FormRegistry::HideForm(FormId form) {
    if (!slot(form)) {
        throw RuntimeError(ErrorNumber::InternalError,
                           "hide " + std::string(formName(form)), "", "the window does not exist");
    }
    slot(form)->hide();
}

void FormRegistry::EndProgram() { throw ProgramEnd{}; }

void FormRegistry::clicked(FormId form, Procedure click) {
    if (m_busy || m_exitStatus || click == nullptr || !slot(form)) return;
    runProcedure([&] {
        FormContext context = contextFor(form);
        click(context);
    });
}

bool FormRegistry::closeRequested(FormId form) {
    if (m_busy || m_exitStatus) return false;
    destroy(form);
    endIfNothingVisible();
    return true;
}

bool FormRegistry::anyVisible() const {
    for (const auto& window : m_slots)
        if (window && window->isVisible()) return true;
    return false;
}

void FormRegistry::endIfNothingVisible() {
    if (!anyVisible()) endProgram(0);
}

template <typename Body>
void FormRegistry::runProcedure(Body&& body) {
    m_busy = true;
    try {
        body();
        m_busy = false;
        endIfNothingVisible();  // a HideForm after Form1 was closed
        return;
    } catch (const ProgramEnd&) {
        m_busy = false;
        endProgram(0);
        return;
    } catch (const RuntimeError& error) {
        // m_busy is still true here, so clicks and closes that arrive while the error is being
        // reported are refused.
        m_host.reportRunTimeError(error);
    } catch (const std::bad_alloc&) {
        m_host.reportRunTimeError(RuntimeError(ErrorNumber::OutOfMemory, "", "", ""));
    } catch (const std::exception& error) {
        m_host.reportRunTimeError(RuntimeError(ErrorNumber::InternalError, "", "", error.what()));
    }
    m_busy = false;
    endProgram(1);
}

void FormRegistry::endProgram(int exitStatus) {
    if (m_exitStatus) return;
    // Set before any window is touched, so events raised while they are hidden and destroyed find
    // the program ended. The first status stands; later calls return above.
    m_exitStatus = exitStatus;
    // Every window vanishes together; no procedure of any kind runs.
    for (auto& window : m_slots) {
        if (window) window->hide();
    }
    for (FormId form : kAllForms) destroy(form);
    m_host.quit(exitStatus);
}

void FormRegistry::destroy(FormId form) {
    control(form).reset();  // stops and releases the device while its window still stands
    slot(form).reset();
}

}  // namespace discmenu

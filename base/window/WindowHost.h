#pragma once
// The seam between the menu's window logic (FormRegistry) and the platform
// that draws windows. The real host is Qt (platform/qt); tests use a
// recording fake. Nothing here knows about Qt.

#include <memory>

#include "base/window/Descriptions.h"
#include "base/RuntimeError.h"

namespace discmenu {

// What a live window reports back to its registry.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    // The primary button was pressed and released over the control that lies
    // in front at that point; its click procedure is `click`.
    virtual void clicked(FormId form, Procedure click) = 0;

    // The user asked to close the window (close button or system menu).
    // Returns true when the window may go; the registry then destroys it.
    virtual bool closeRequested(FormId form) = 0;
};

// A window built from its description, with all the controls it draws
// (pictures and text boxes; the multimedia control is the registry's).
// Destroying the object destroys the window.
class Window {
public:
    virtual ~Window() = default;

    virtual void show() = 0;  // visible, in front, active
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Builds a hidden window from its description.
    virtual std::unique_ptr<Window> createWindow(const WindowDescription& description,
                                                 WindowEvents& events) = 0;

    // Shows the modal run-time error box and returns when it is dismissed.
    virtual void reportRunTimeError(const RuntimeError& error) = 0;

    // Ends the message loop with this exit status (no-op before it runs).
    virtual void quit(int exitStatus) = 0;
};

}  // namespace discmenu

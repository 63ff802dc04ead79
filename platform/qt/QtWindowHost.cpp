#include "QtWindowHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormWindow.h"

namespace discmenu {

namespace {

// Owns one FormWindow and its multimedia control. The widget is deleted
// later, not at once: a window may be destroyed from inside one of its own
// event handlers (a click that ends the program, a close).
class QtWindow final : public Window {
public:
    QtWindow(FormWindow* widget, std::unique_ptr<MultimediaControl> control)
        : m_widget(widget), m_control(std::move(control)) {}

    ~QtWindow() override {
        m_control.reset();  // stops and releases the device first
        if (m_widget) {
            m_widget->hide();
            m_widget->deleteLater();
        }
    }

    void show() override {
        m_widget->show();
        m_widget->raise();
        m_widget->activateWindow();
    }
    void hide() override { m_widget->hide(); }
    bool isVisible() const override { return m_widget && m_widget->isVisible(); }
    MultimediaControl* multimediaControl() override { return m_control.get(); }

private:
    QPointer<FormWindow> m_widget;
    std::unique_ptr<MultimediaControl> m_control;
};

}  // namespace

QtWindowHost::QtWindowHost(MultimediaControlFactory makeControl)
    : m_makeControl(std::move(makeControl)) {
    QApplication::setQuitOnLastWindowClosed(false);  // the registry decides when to end
}

std::unique_ptr<Window> QtWindowHost::createWindow(const WindowDescription& description,
                                                   WindowEvents& events) {
    auto* widget = new FormWindow(description, events);
    std::unique_ptr<MultimediaControl> control;
    for (const ControlDescription& c : description.controls) {
        if (c.kind == ControlKind::MultimediaControl && m_makeControl) control = m_makeControl();
    }
    m_windows[formIndex(description.name)] = widget;
    return std::make_unique<QtWindow>(widget, std::move(control));
}

void QtWindowHost::reportRunTimeError(const RuntimeError& error) {
    std::fprintf(stderr, "discmenu: %s\n", error.what());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("discmenu"),
                    QString::fromStdString(error.message()), QMessageBox::Ok);
    box.exec();
}

void QtWindowHost::quit(int exitStatus) { QCoreApplication::exit(exitStatus); }

FormWindow* QtWindowHost::formWindow(FormId form) const { return m_windows[formIndex(form)]; }

bool displayAvailable(std::string& reason) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string(platform) != "xcb") return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        reason = "no display: DISPLAY is not set";
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error != 0) {
        reason = std::string("cannot open the display \"") + display + "\"";
        return false;
    }
    return true;
}

}  // namespace discmenu

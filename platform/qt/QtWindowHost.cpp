#include "platform/qt/QtWindowHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <array>
#include <cstdio>

#include "platform/qt/FormWindow.h"

namespace discmenu {

namespace {

// Owns one FormWindow. The widget is deleted later, not at once: a window
// may be destroyed from inside one of its own event handlers (a click that
// ends the program, a close).
class QtWindow final : public Window {
public:
    explicit QtWindow(FormWindow* widget) : m_widget(widget) {}

    ~QtWindow() override {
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

private:
    QPointer<FormWindow> m_widget;
};

}  // namespace

QtWindowHost::QtWindowHost() {
    QApplication::setQuitOnLastWindowClosed(false);  // the registry decides when to end
}

std::unique_ptr<Window> QtWindowHost::createWindow(const WindowDescription& description,
                                                   WindowEvents& events) {
    auto* widget = new FormWindow(description, events, &m_cues);
    m_windows[formIndex(description.name)] = widget;
    return std::make_unique<QtWindow>(widget);
}

void QtWindowHost::reportRunTimeError(const RuntimeError& error) {
    std::fprintf(stderr, "discmenu: %s\n", error.what());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("discmenu"),
                    QString::fromStdString(error.message()), QMessageBox::Ok);
    box.exec();
}

void QtWindowHost::quit(int exitStatus) { QCoreApplication::exit(exitStatus); }

FormWindow* QtWindowHost::formWindow(FormId form) const { return m_windows[formIndex(form)]; }

}  // namespace discmenu

/*
 * Polls with a timer until the wanted widget is visible, then hands it to the answer once. Both
 * entry points share that loop and differ in how they find the widget. The timer must be started
 * before the command, because the command blocks in its own event loop and the timer fires from
 * there.
 */
#include "tests/help/viewer/ModalAnswer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace help::testing {
namespace {

constexpr auto patience = std::chrono::seconds(60);
constexpr int pollMilliseconds = 10;

void answerWhen(QWidget* (*find)(), std::function<void(QWidget&)> answer) {
    auto* timer = new QTimer(qApp);
    auto deadline = std::chrono::steady_clock::now() + patience;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, find, answer = std::move(answer), deadline] {
        if (auto* widget = find(); widget && widget->isVisible()) {
            timer->deleteLater();
            // Stopped before the answer runs: an answer may run an event loop itself, and a live
            // timer would then answer the same widget again.
            timer->stop();
            // An answer that leaves the dialog open would hang the test: it
            // fails instead, and the dialog is closed.
            QTimer::singleShot(patience, widget, [shown = QPointer<QWidget>(widget)] {
                // The pointer turns null if the widget was deleted meanwhile, which counts as
                // closed.
                if (!shown || !shown->isVisible()) return;
                ADD_FAILURE() << shown->metaObject()->className() << " stayed open after it was answered";
                if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
                else shown->close();
            });
            answer(*widget);
        } else if (std::chrono::steady_clock::now() > deadline) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(pollMilliseconds);
}

}  // namespace

void answerModal(std::function<void(QWidget&)> answer) {
    answerWhen([] { return QApplication::activeModalWidget(); }, std::move(answer));
}

void answerPopup(std::function<void(QWidget&)> answer) {
    answerWhen([] { return QApplication::activePopupWidget(); }, std::move(answer));
}

}  // namespace help::testing

#pragma once
// Answers the modal dialog a command is about to open: once the command
// runs its dialog's event loop, `answer` is handed the active modal
// widget (and must end it). Call before the command; gives up when no
// dialog comes within a limit that allows for load, and fails the test
// (closing the dialog) when the answer leaves it open that long.
#include <functional>

#include <QWidget>

namespace help::testing {

void answerModal(std::function<void(QWidget&)> answer);
// The same for a popup menu (the right-click menu).
void answerPopup(std::function<void(QWidget&)> answer);

}  // namespace help::testing

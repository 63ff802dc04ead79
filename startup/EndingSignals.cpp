/*
 * Turns an ending signal into an orderly end of the Qt loop. The handler records the number and
 * writes a byte to a pipe, a notifier on the read end stops the loop, and the last step raises the
 * recorded signal again. Without the pipe from catchEndingSignals(), endLoopOnSignal() does
 * nothing.
 */
#include "startup/EndingSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace discmenu {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_received = 0;

// Async-signal-safe only: a flag, write(2) and _exit(2).
void onEndingSignal(int number) {
    // A second signal that is SIGTERM, number 15, exits with 143.
    if (g_received != 0) ::_exit(128 + number);
    g_received = number;
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool catchEndingSignals() {
    // Made before the handlers are installed, so that they have a pipe to write to. Non-blocking
    // keeps a full pipe from hanging the handler.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "discmenu: cannot make the pipe that hears of ending signals (%s)\n",
                     std::strerror(errno));
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kEndingSignals) ::sigaction(number, &action, nullptr);
    return true;
}

std::optional<int> receivedSignal() {
    if (g_received == 0) return std::nullopt;
    return static_cast<int>(g_received);
}

void endLoopOnSignal(QObject& owner) {
    if (g_pipe[0] < 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [notifier] {
        // The byte is not read, so the pipe stays readable and the notifier would fire again and
        // again.
        notifier->setEnabled(false);
        QCoreApplication::exit(0);
    });
    // A signal that came before the loop has left its byte in the pipe: the
    // notifier fires as soon as the loop runs.
}

void endBySignalReceived() {
    const auto number = receivedSignal();
    if (!number) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(*number, &action, nullptr);
    ::raise(*number);
    ::_exit(128 + *number);
}

}  // namespace discmenu

#pragma once
// SIGTERM, SIGINT and SIGHUP end the menu as closing its main window does:
// the message loop ends, and main's own way out stops the clip and releases
// the disc image's mount, a wine kept up for nothing and the menu's helpers.
// The handler only writes the signal's number into a pipe (a self-pipe):
// the message loop hears of it through a QSocketNotifier, and the start-up
// before the loop asks receivedSignal(). A second signal ends the menu at
// once (_exit with 128 + its number): the way out of one that hangs. At
// the very end the menu ends by the first signal itself, as its starter
// expects. SIGKILL cannot be caught: the next start on the image reuses
// and releases the mount left behind.

#include <optional>

class QObject;

namespace discmenu {

// Installs the handlers; call once, first thing in main. False, with a
// line on stderr naming the reason, when the pipe cannot be made (the
// signals then end the menu as they do by default).
bool catchEndingSignals();

// The first ending signal received so far.
std::optional<int> receivedSignal();

// Ends the running message loop (QCoreApplication::exit) when an ending
// signal arrives, or as soon as it runs when one came before. The notifier
// is a child of `owner`.
void endLoopOnSignal(QObject& owner);

// Where an ending signal was received: ends the process by that signal,
// its handling put back to the default. Call last, after every release.
void endBySignalReceived();

}  // namespace discmenu

#pragma once
// Finds the PulseAudio server (PipeWire's PulseAudio service included) that
// answers, without libpulse: a connect() on the server's local socket, which
// succeeds or fails at once. Nothing is started, so there is no autospawn
// and no wait on a server that is not there.

#include <optional>
#include <string>

namespace discmenu {

// `servers` is PULSE_SERVER's form: addresses separated by blanks, each
// "unix:/path", "/path", "tcp:host[:port]" or a host name, optionally after
// a "{machine-id}" prefix. Empty means the local default sockets
// ($runtimeDirectory/pulse/native, then the system-wide one). Returns the
// first address that answers, as pulsesink's "server" takes it; an address
// that is not a local socket is taken to answer, and pulsesink then tries it.
std::optional<std::string> answeringSoundServer(const std::string& servers,
                                                const std::string& runtimeDirectory);

}  // namespace discmenu

#pragma once
// Finds the PulseAudio server (PipeWire's PulseAudio service included) that
// answers, without libpulse: a connect() on the server's socket, which a
// local socket answers or refuses at once and a TCP address within
// kTcpAnswerLimit. Nothing is started, so there is no autospawn and no wait
// on a server that is not there (host names are looked up first, as
// libpulse would).

#include <chrono>
#include <optional>
#include <string>

namespace discmenu {

// How long a TCP server may take to accept the connection.
inline constexpr std::chrono::milliseconds kTcpAnswerLimit{500};

// `servers` is PULSE_SERVER's form: addresses separated by blanks, each
// "unix:/path", "/path", "tcp:host[:port]", "tcp4:...", "tcp6:..." or a
// bare "host[:port]" (port 4713 when absent, IPv6 hosts in brackets),
// optionally after a "{machine-id}" prefix. Empty means the local default
// sockets ($runtimeDirectory/pulse/native, then the system-wide one).
// Returns the first address that answers, as pulsesink's "server" takes it.
std::optional<std::string> answeringSoundServer(const std::string& servers,
                                                const std::string& runtimeDirectory);

}  // namespace discmenu

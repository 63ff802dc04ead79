#pragma once
// Whether a PulseAudio server (PipeWire's PulseAudio service included) that
// accepted a connection also answers: a full client handshake (protocol
// version and authentication) within a time limit. pulsesink waits for that
// handshake without any limit, on the thread that opens it, so a server
// that is stopped or hung (its socket still accepting) would hold the
// device, and with it the menu, for ever.

#include <chrono>
#include <string>

namespace discmenu {

// How long the server may take to finish the handshake. A local server
// answers within a few milliseconds, even on a busy machine.
inline constexpr std::chrono::milliseconds kHandshakeLimit{1500};

// `server` in the form answeringSoundServer() returns. Empty when the
// handshake finished, else why not.
std::string soundServerHandshake(const std::string& server,
                                 std::chrono::milliseconds limit = kHandshakeLimit);

}  // namespace discmenu

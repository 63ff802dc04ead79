#pragma once
// Finds the PulseAudio server (PipeWire's PulseAudio service included) that
// a clip's sound goes to, with one libpulse connection of our own that ends
// at a time limit: libpulse walks the address list, connects, and runs the
// client handshake (protocol version and authentication). Nothing is
// started (no autospawn).
//
// pulsesink waits for that same handshake without any limit, on the thread
// that opens it, so a server that is stopped or hung (its socket still
// accepting) would hold the device, and with it the menu, for ever. Asking
// first, within the limit, tells the three cases apart:
// - a server answered: pulsesink is given the address that answered;
// - no server: nothing accepted a connection (no socket, refused, a full
//   backlog, or a TCP address that did not connect within the limit);
// - a server accepted the connection but did not finish the handshake
//   (hung, stopped, or it refused us).

#include <chrono>
#include <string>

namespace discmenu {

// How long finding the server and its handshake may take together. A local
// server answers within a few milliseconds, even on a busy machine.
inline constexpr std::chrono::milliseconds kHandshakeLimit{1500};

struct SoundServerAnswer {
    enum class Outcome { Answered, NoServer, Silent };
    Outcome outcome = Outcome::NoServer;
    // Answered: the address that answered, as pulsesink's "server" takes it.
    // Silent: the address that accepted and then failed. Else empty.
    std::string server;
    std::string reason;  // why not, unless Answered
};

// `servers` is PULSE_SERVER's form: addresses separated by blanks, each
// "unix:/path", "/path", "tcp:host[:port]", "tcp4:...", "tcp6:..." or a bare
// "host[:port]" (port 4713 when absent, IPv6 hosts in brackets), optionally
// after a "{machine-id}" prefix that limits it to the machine of that id.
// Tried in that order. Blank means the local default sockets
// ($runtimeDirectory/pulse/native, then the system-wide one).
SoundServerAnswer findSoundServer(const std::string& servers, const std::string& runtimeDirectory,
                                  std::chrono::milliseconds limit = kHandshakeLimit);

}  // namespace discmenu

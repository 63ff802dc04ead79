// Finding the sound server that answers: one connection, to the addresses in
// the order PULSE_SERVER lists them, bounded in time, that tells no server
// from a server that accepts and then does not answer.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/output/SoundServer.h"
#include "tests/media/MediaRig.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

// A folder with a listening socket pulse/native, and a socket file that
// nobody listens on any more.
class SoundServerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder.path() / "pulse");
        m_listening = listenOn(m_folder.path() / "pulse" / "native");
        const int dead = listenOn(m_folder.path() / "dead");
        ::close(dead);
        m_tcpListening = listenOnTcp(m_tcpPort);
        const int closed = listenOnTcp(m_closedTcpPort);
        ::close(closed);
    }
    void TearDown() override {
        if (m_listening >= 0) ::close(m_listening);
        if (m_tcpListening >= 0) ::close(m_tcpListening);
    }

    // Listens on a free port of 127.0.0.1.
    static int listenOnTcp(int& port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(fd, 4), 0);
        socklen_t length = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return fd;
    }

    // Listens on a local socket and never accepts: connections queue up.
    static int listenOn(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(fd, 16), 0);
        return fd;
    }

    std::string native() const { return (m_folder.path() / "pulse" / "native").string(); }
    std::string dead() const { return (m_folder.path() / "dead").string(); }

    testing::ScratchFolder m_folder{"discmenu-pulse"};
    int m_listening = -1;
    int m_tcpListening = -1;
    int m_tcpPort = 0;
    int m_closedTcpPort = 0;
};

using Outcome = SoundServerAnswer::Outcome;

// The sockets of the folder listen and never answer, so the first address
// that accepts is the one named as silent; a short limit keeps the rows quick.
constexpr std::chrono::milliseconds kShortLimit{150};

// This machine's id, as libpulse reads it for "{machine-id}" prefixes.
std::string machineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (std::getline(in, id) && !id.empty()) return id;
    }
    return {};
}

TEST_F(SoundServerFolder, TriesTheAddressesInTheOrderListed) {
    struct Case {
        std::string servers;
        std::optional<std::string> accepted;  // nothing: no server
    };
    const std::string tcp = "127.0.0.1:" + std::to_string(m_tcpPort);
    const std::string closedTcp = "127.0.0.1:" + std::to_string(m_closedTcpPort);
    const Case cases[] = {
        {"unix:" + native(), "unix:" + native()},
        {native(), native()},
        {"unix:/nonexistent/discmenu/native", std::nullopt},
        {"unix:" + dead(), std::nullopt},
        {"unix:" + dead() + " unix:" + native(), "unix:" + native()},
        {"  unix:/nonexistent/a\tunix:" + native() + "  ", "unix:" + native()},
        {"{" + machineId() + "}unix:" + native(), "unix:" + native()},
        {"{0123456789abcdef}unix:" + native(), std::nullopt},  // another machine's socket
        {"tcp:" + tcp, "tcp:" + tcp},
        {tcp, tcp},
        {"tcp4:" + closedTcp, std::nullopt},
        {"tcp:" + closedTcp + " unix:" + native(), "unix:" + native()},
    };
    for (const Case& c : cases) {
        const SoundServerAnswer answer = findSoundServer(c.servers, "/nonexistent", kShortLimit);
        if (c.accepted) {
            EXPECT_EQ(answer.outcome, Outcome::Silent) << c.servers << ": " << answer.reason;
            EXPECT_EQ(answer.server, *c.accepted) << c.servers;
        } else {
            EXPECT_EQ(answer.outcome, Outcome::NoServer) << c.servers << ": " << answer.server;
        }
    }
}

// A server that has stopped accepting: its backlog fills, and a blocking
// connect() would wait for ever. Once full it counts as no server.
TEST_F(SoundServerFolder, AServerThatNoLongerAcceptsIsNoServer) {
    Outcome outcome = Outcome::Silent;
    for (int i = 0; i < 100 && outcome == Outcome::Silent; ++i)
        outcome = findSoundServer("unix:" + native(), "/nonexistent", std::chrono::milliseconds(20)).outcome;
    EXPECT_EQ(outcome, Outcome::NoServer);
}

// A server that accepts connections but never answers (stopped or hung):
// the connection gives up at its limit and not before, and a clip fails at
// "Open" with the reason (the handshake's limit) instead of holding the menu
// for ever inside pulsesink; ALSA is not tried, since its default device
// most likely leads to the same server.
TEST_F(SoundServerFolder, AServerThatAcceptsButNeverAnswersFailsAtItsLimit) {
    using testing::milliseconds;
    const std::string server = "unix:" + native();
    SoundServerAnswer answer;
    const auto elapsed = testing::timed([&] { answer = findSoundServer(server, "", milliseconds(300)); });
    EXPECT_EQ(answer.outcome, Outcome::Silent);
    EXPECT_NE(answer.reason.find("did not answer within 300 ms"), std::string::npos) << answer.reason;
    EXPECT_GE(elapsed, milliseconds(300));

    DesktopSettings settings;
    settings.pulseServer = server;
    testing::MediaRig rig(std::make_shared<DesktopOutputs>(settings));
    rig.playWaited(u"WaveAudio", "pcm16_mono_11025.WAV");
    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::DeviceUnavailable);
    EXPECT_NE(rig.lastErrorText().find(server + ": the server did not answer within " +
                                       std::to_string(kHandshakeLimit.count()) + " ms"),
              std::string::npos)
        << rig.lastErrorText();
    EXPECT_EQ(rig.lastErrorText().find("alsasink"), std::string::npos) << rig.lastErrorText();
}

// No socket at the address: no server, for that reason, without waiting for
// the handshake's limit.
TEST(SoundServer, IsNoServerWithoutWaitingWhereNoneIs) {
    const SoundServerAnswer answer = findSoundServer("unix:/nonexistent/discmenu/native", "");
    EXPECT_EQ(answer.outcome, Outcome::NoServer);
    EXPECT_NE(answer.reason, "");
    EXPECT_FALSE(testing::namesATimeLimit(answer.reason)) << answer.reason;
}

TEST(SoundServer, TheDesktopsServerAnswersWithItsAddress) {
    const char* server = std::getenv("PULSE_SERVER");
    if (server == nullptr || *server == '\0')
        GTEST_SKIP() << "PULSE_SERVER is not set (the test command starts a PulseAudio server)";
    const SoundServerAnswer answer = findSoundServer(std::string("unix:/nonexistent/a ") + server, "");
    EXPECT_EQ(answer.outcome, Outcome::Answered) << answer.reason;
    EXPECT_EQ(answer.server, server);
}

TEST_F(SoundServerFolder, WithoutAListTheRuntimeFolderSocketIsTried) {
    for (const char* blank : {"", "  "}) {
        const SoundServerAnswer answer = findSoundServer(blank, m_folder.path().string(), kShortLimit);
        EXPECT_EQ(answer.outcome, Outcome::Silent) << answer.reason;
        EXPECT_EQ(answer.server, "unix:" + native());
    }
}

}  // namespace
}  // namespace discmenu

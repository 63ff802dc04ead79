// Finding the sound server that answers: a connect() on its socket, in the
// order PULSE_SERVER lists them, never a wait on one that is not there.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "DesktopOutputs.h"
#include "MediaRig.h"
#include "SoundServer.h"
#include "SoundServerHandshake.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

// A folder with a listening socket pulse/native, and a socket file that
// nobody listens on any more.
class SoundServerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("discmenu-pulse-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "pulse");
        m_listening = listenOn(m_folder / "pulse" / "native");
        const int dead = listenOn(m_folder / "dead");
        ::close(dead);
        m_tcpListening = listenOnTcp(m_tcpPort);
        const int closed = listenOnTcp(m_closedTcpPort);
        ::close(closed);
    }
    void TearDown() override {
        if (m_listening >= 0) ::close(m_listening);
        if (m_tcpListening >= 0) ::close(m_tcpListening);
        fs::remove_all(m_folder);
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

    std::string native() const { return (m_folder / "pulse" / "native").string(); }
    std::string dead() const { return (m_folder / "dead").string(); }

    fs::path m_folder;
    int m_listening = -1;
    int m_tcpListening = -1;
    int m_tcpPort = 0;
    int m_closedTcpPort = 0;
};

TEST_F(SoundServerFolder, AnswersInTheOrderListed) {
    struct Case {
        std::string servers;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"unix:" + native(), "unix:" + native()},
        {native(), native()},
        {"unix:/nonexistent/discmenu/native", std::nullopt},
        {"unix:" + dead(), std::nullopt},
        {"unix:" + dead() + " unix:" + native(), "unix:" + native()},
        {"  unix:/nonexistent/a\tunix:" + native() + "  ", "unix:" + native()},
        {"{0123456789abcdef}unix:" + native(), "unix:" + native()},
        {"tcp:127.0.0.1:" + std::to_string(m_tcpPort), "tcp:127.0.0.1:" + std::to_string(m_tcpPort)},
        {"127.0.0.1:" + std::to_string(m_tcpPort), "127.0.0.1:" + std::to_string(m_tcpPort)},
        {"tcp4:127.0.0.1:" + std::to_string(m_closedTcpPort), std::nullopt},
        {"tcp:127.0.0.1:" + std::to_string(m_closedTcpPort) + " unix:" + native(),
         "unix:" + native()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answeringSoundServer(c.servers, "/nonexistent"), c.answer) << c.servers;
    }
}

// A server that has stopped accepting: its backlog fills, and a blocking
// connect() would wait for ever.
TEST_F(SoundServerFolder, AServerThatNoLongerAcceptsDoesNotAnswer) {
    bool answered = true;
    for (int i = 0; i < 100 && answered; ++i)
        answered = answeringSoundServer("unix:" + native(), "/nonexistent").has_value();
    EXPECT_FALSE(answered);
}

// A server that accepts connections but never answers (stopped or hung):
// the handshake gives up at its limit, and a clip fails at "Open" with the
// reason instead of holding the menu for ever inside pulsesink.
TEST_F(SoundServerFolder, AServerThatAcceptsButNeverAnswersFailsInTime) {
    using testing::milliseconds;
    const std::string server = "unix:" + native();
    std::string failure;
    const auto elapsed = testing::timed([&] { failure = soundServerHandshake(server, milliseconds(300)); });
    EXPECT_NE(failure.find("did not answer within 300 ms"), std::string::npos) << failure;
    EXPECT_GE(elapsed, milliseconds(300));
    EXPECT_LT(elapsed, milliseconds(1300)) << testing::inMs(elapsed) << " ms";

    DesktopSettings settings;
    settings.pulseServer = server;
    testing::MediaRig rig(std::make_shared<DesktopOutputs>(settings));
    const auto played = testing::timed([&] { rig.playWaited(u"WaveAudio", "pcm16_mono_11025.WAV"); });
    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), ErrorNumber::DeviceUnavailable);
    EXPECT_NE(rig.lastErrorText().find(server + ": the server did not answer"), std::string::npos)
        << rig.lastErrorText();
    EXPECT_LT(played, kHandshakeLimit + milliseconds(2000)) << testing::inMs(played) << " ms";
}

TEST(SoundServerHandshake, FailsAtOnceWhereNoServerIs) {
    const auto elapsed = testing::timed([] {
        EXPECT_NE(soundServerHandshake("unix:/nonexistent/discmenu/native"), "");
    });
    EXPECT_LT(elapsed, testing::milliseconds(500)) << testing::inMs(elapsed) << " ms";
}

TEST(SoundServerHandshake, TheDesktopsServerAnswers) {
    const char* server = std::getenv("PULSE_SERVER");
    if (server == nullptr || *server == '\0')
        GTEST_SKIP() << "PULSE_SERVER is not set (the test command starts a PulseAudio server)";
    EXPECT_EQ(soundServerHandshake(server), "");
}

TEST_F(SoundServerFolder, WithoutAListTheRuntimeFolderSocketIsTried) {
    EXPECT_EQ(answeringSoundServer("", m_folder.string()), "unix:" + native());
    EXPECT_EQ(answeringSoundServer("  ", m_folder.string()), "unix:" + native());
}

}  // namespace
}  // namespace discmenu

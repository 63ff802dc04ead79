// Finding the sound server that answers: a connect() on its socket, in the
// order PULSE_SERVER lists them, never a wait on one that is not there.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "SoundServer.h"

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
    }
    void TearDown() override {
        if (m_listening >= 0) ::close(m_listening);
        fs::remove_all(m_folder);
    }

    static int listenOn(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(fd, 4), 0);
        return fd;
    }

    std::string native() const { return (m_folder / "pulse" / "native").string(); }
    std::string dead() const { return (m_folder / "dead").string(); }

    fs::path m_folder;
    int m_listening = -1;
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
        // Not a local socket: taken to answer, pulsesink tries it itself.
        {"tcp:localhost:4713", "tcp:localhost:4713"},
        {"unix:" + dead() + " soundhost", "soundhost"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answeringSoundServer(c.servers, "/nonexistent"), c.answer) << c.servers;
    }
}

TEST_F(SoundServerFolder, WithoutAListTheRuntimeFolderSocketIsTried) {
    EXPECT_EQ(answeringSoundServer("", m_folder.string()), "unix:" + native());
    EXPECT_EQ(answeringSoundServer("  ", m_folder.string()), "unix:" + native());
}

}  // namespace
}  // namespace discmenu

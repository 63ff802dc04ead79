// What a started program inherits, and what it leaves behind: its own
// session, /dev/null on standard input, no other descriptor of the menu,
// default signals, a fresh startup id, the environment the menu was started
// with, no zombie, and a life of its own after the menu has ended.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "tests/posix/LaunchFixture.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::LaunchFixture;

std::size_t openDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

class Detached : public LaunchFixture {
protected:
    Detached() { m_tree.stub("prog/stub.exe"); }
};

TEST_F(Detached, OwnSessionDevNullInputAndNoOtherDescriptors) {
    // Descriptors the menu holds without close-on-exec must not reach the program.
    const int plain = ::open("/dev/null", O_RDONLY);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    PosixSystem system = this->system();
    system.setCurrentDirectory(u"\\prog");

    const pid_t pid = system.start(u"\\prog\\stub.exe");

    const auto record = m_records.await(pid);
    ::close(plain);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pid, pid);
    EXPECT_EQ(record->session, pid) << "the program leads a session of its own";
    EXPECT_NE(record->session, ::getsid(0));
    EXPECT_NE(record->parent, ::getpid()) << "the menu is not the program's parent";
    EXPECT_EQ(record->standardInput, demo::StandardInput::DevNull);
    EXPECT_EQ(record->descriptors, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(record->cwd, expand("{root}/prog"));
}

TEST_F(Detached, SignalsStartAtTheirDefaults) {
    struct sigaction ignore {}, previousAction {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGUSR1, &ignore, &previousAction);
    sigset_t blocked, previousMask;
    ::sigemptyset(&blocked);
    ::sigaddset(&blocked, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);

    PosixSystem system = this->system();
    const pid_t pid = system.start(u"\\prog\\stub.exe");

    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGUSR1, &previousAction, nullptr);
    const auto record = m_records.await(pid);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ignoredSignals, "0000000000000000");
    EXPECT_EQ(record->blockedSignals, "0000000000000000");
}

class FixedStartupIds : public StartupNotifier {
public:
    std::string nextStartupId() override { return "discmenu-" + std::to_string(++m_count) + "_TIME42"; }

private:
    int m_count = 0;
};

struct StartupIdRow {
    const char* name;
    bool withNotifier;
    const char* inherited;              // DESKTOP_STARTUP_ID of the menu, may be null
    std::optional<const char*> expected;  // what the program sees
};
void PrintTo(const StartupIdRow& row, std::ostream* out) { *out << row.name; }

class StartupId : public Detached, public ::testing::WithParamInterface<StartupIdRow> {};

TEST_P(StartupId, FreshIdOrNone) {
    const StartupIdRow& row = GetParam();
    if (row.inherited) ::setenv("DESKTOP_STARTUP_ID", row.inherited, 1);
    PosixSystem system = this->system(row.withNotifier ? std::make_unique<FixedStartupIds>() : nullptr);
    const pid_t pid = system.start(u"\\prog\\stub.exe");
    ::unsetenv("DESKTOP_STARTUP_ID");

    const auto record = m_records.await(pid);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->startupId.has_value(), row.expected.has_value());
    if (row.expected && record->startupId) {
        EXPECT_EQ(*record->startupId, *row.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, StartupId,
    ::testing::Values(StartupIdRow{"Supported", true, nullptr, "discmenu-1_TIME42"},
                      StartupIdRow{"SupportedReplacesTheMenusOwn", true, "menu_TIME7", "discmenu-1_TIME42"},
                      StartupIdRow{"Unsupported", false, nullptr, std::nullopt},
                      StartupIdRow{"MenusOwnIsNeverPassedOn", false, "menu_TIME7", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// What the menu sets for itself once started (Qt's scale, a session bus it
// must not start) does not reach the programs it starts; what the user had
// when the menu started does.
TEST_F(Detached, ProgramsInheritTheEnvironmentTheMenuWasStartedWith) {
    constexpr std::array<const char*, 2> kNames{"QT_SCALE_FACTOR", "DBUS_SESSION_BUS_ADDRESS"};
    std::array<std::optional<std::string>, 2> saved;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (const char* value = std::getenv(kNames[i])) saved[i] = value;
    ::setenv(demo::kWatchVariable, "QT_SCALE_FACTOR,DBUS_SESSION_BUS_ADDRESS", 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    PosixSystem system = this->system();
    ::setenv("QT_SCALE_FACTOR", "1", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

    const pid_t pid = system.start(u"\\prog\\stub.exe");
    ::unsetenv(demo::kWatchVariable);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (saved[i]) ::setenv(kNames[i], saved[i]->c_str(), 1);
        else ::unsetenv(kNames[i]);
    }

    const auto record = m_records.await(pid);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->watched, (std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "2"}}));
}

TEST_F(Detached, NoZombieAndNoDescriptorLeftAfterManyStarts) {
    constexpr int kStarts = 40;
    PosixSystem system = this->system();
    const std::size_t descriptorsBefore = openDescriptorCount();

    std::vector<pid_t> pids;
    for (int i = 0; i < kStarts; ++i)
        pids.push_back(system.start(u"\\prog\\stub.exe"));

    // The menu has no child at all, running or dead, right after the starts.
    int status = 0;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
    for (pid_t pid : pids) {
        const auto record = m_records.await(pid);
        ASSERT_TRUE(record) << "stub " << pid << " never ran";
        EXPECT_NE(record->parent, ::getpid());
    }
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A menu process (its own process group, as a shell job is) starts a stub
// that waits before recording, then ends; its process group then gets the
// hang-up a closing terminal would send. The stub still records.
TEST_F(Detached, ProgramOutlivesTheMenu) {
    ::setenv(demo::kDelayVariable, "300", 1);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t menu = ::fork();
    ASSERT_GE(menu, 0);
    if (menu == 0) {
        ::setpgid(0, 0);
        PosixSystem system = this->system();
        const pid_t pid = system.start(u"\\prog\\stub.exe");
        (void)!::write(report[1], &pid, sizeof pid);
        ::_exit(0);
    }
    ::unsetenv(demo::kDelayVariable);
    ::close(report[1]);
    pid_t pid = 0;
    ASSERT_EQ(::read(report[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(menu, &status, 0), menu);
    ASSERT_TRUE(WIFEXITED(status));
    ::kill(-menu, SIGHUP);

    const auto record = m_records.await(pid);
    ASSERT_TRUE(record) << "the program did not survive the menu";
    EXPECT_EQ(record->session, pid);
    EXPECT_NE(record->parent, menu);
}

}  // namespace
}  // namespace discmenu

// Running a helper to its end, for real: its exit status and its two
// outputs read apart, its environment exactly the one given, a start that
// fails, a helper that leaves a daemon behind, and a helper past its limit
// killed with the children of its process group.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/posix/process/HelperProcess.h"
#include "tests/support/Poll.h"

namespace discmenu {
namespace {

using namespace std::chrono_literals;

HelperCommand shell(const std::string& script, std::chrono::milliseconds limit = 10s) {
    return {.program = "/bin/sh", .arguments = {"-c", script}, .environment = {"LC_ALL=C"}, .limit = limit};
}

// Gone, or ended and waiting for a parent to reap it.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const auto close = text.rfind(')');
    return close != std::string::npos && text.substr(close + 2, 1) == "Z";
}

TEST(HelperProcess, GivesTheExitStatusAndBothOutputsApart) {
    const HelperOutcome outcome = runHelper(shell("echo said; echo complained >&2; exit 3"));
    EXPECT_EQ(outcome.exitStatus, 3);
    EXPECT_EQ(outcome.output, "said\n");
    EXPECT_EQ(outcome.errors, "complained\n");
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.startError, 0);
}

TEST(HelperProcess, GetsExactlyTheEnvironmentGivenAndNoInput) {
    const HelperOutcome outcome = runHelper(
        {.program = "/usr/bin/env", .arguments = {}, .environment = {"ONLY=this", "AND=that"}, .limit = 10s});
    EXPECT_EQ(outcome.output, "ONLY=this\nAND=that\n");
    EXPECT_EQ(runHelper(shell("cat; echo end")).output, "end\n") << "standard input is not /dev/null";
}

TEST(HelperProcess, AProgramThatCannotStartSaysWhy) {
    const HelperOutcome outcome = runHelper({.program = "/nonexistent/helper", .arguments = {},
                                             .environment = {}, .limit = 10s});
    EXPECT_EQ(outcome.startError, ENOENT);
    EXPECT_FALSE(outcome.exitStatus);
}

TEST(HelperProcess, EndsWhenItsFirstProcessExitsAndADaemonLetsGoOfTheOutput) {
    const HelperOutcome outcome = runHelper(shell("sleep 600 </dev/null >/dev/null 2>&1 & echo $!"));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_FALSE(outcome.timedOut);
    const pid_t daemon = std::stoi(outcome.output);
    EXPECT_FALSE(ended(daemon)) << "the daemon went with its starter";
    ::kill(daemon, SIGKILL);
}

TEST(HelperProcess, PastItsLimitItIsKilledWithItsProcessGroup) {
    // The child keeps the output open, and the helper waits for it.
    const HelperOutcome outcome = runHelper(shell("sleep 600 & echo $!; wait", 300ms));
    EXPECT_TRUE(outcome.timedOut);
    EXPECT_FALSE(outcome.exitStatus);
    const pid_t child = std::stoi(outcome.output);
    EXPECT_TRUE(testing::pollUntil([&] { return ended(child); })) << "the helper's child outlived its limit";
}

}  // namespace
}  // namespace discmenu

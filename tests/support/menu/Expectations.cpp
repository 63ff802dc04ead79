/*
 * Turns a start predicted by the model into real paths on a drive, then checks a recorded start
 * against them. expectedStart resolves the paths, and sameStart compares them by file identity,
 * not by spelling, and words the mismatch for gtest.
 */
#include "tests/support/menu/Expectations.h"

#include "tests/support/menu/DemoDiscs.h"

namespace discmenu::e2e {

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a path that cannot be examined count as a mismatch instead of
// throwing.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

ExpectedStart expectedStart(const ModelStart& start, const Drive& drive) {
    const std::string& line = start.commandLine;
    // Only the first blank splits the line, so later blanks stay in the single argument:
    // "mplayer.exe \a b.wav" gives mplayer.exe in bin and the disc's file for "\a b.wav".
    const auto blank = line.find(' ');
    const std::string program = line.substr(0, blank);
    ExpectedStart expected;
    expected.program = program.starts_with('\\') ? onDisc(drive.root, program) : drive.bin / program;
    expected.folder = onDisc(drive.root, start.folder);
    if (blank != std::string::npos) expected.arguments.push_back(onDisc(drive.root, line.substr(blank + 1)));
    return expected;
}

::testing::AssertionResult sameStart(const StartRecord& record, const ExpectedStart& expected) {
    const std::vector<std::string> arguments = record.arguments();
    bool same = sameFile(record.program, expected.program) && sameFile(record.cwd, expected.folder) &&
                arguments.size() == expected.arguments.size();
    // Equal sizes are already part of `same`, so indexing `arguments` stays in range.
    for (std::size_t i = 0; same && i < expected.arguments.size(); ++i)
        same = sameFile(arguments[i], expected.arguments[i]);
    if (same) return ::testing::AssertionSuccess();

    auto failure = ::testing::AssertionFailure();
    failure << "started " << record.program << " in " << record.cwd << " with";
    for (const std::string& argument : arguments) failure << " \"" << argument << "\"";
    failure << "\nexpected " << expected.program << " in " << expected.folder << " with";
    for (const fs::path& argument : expected.arguments) failure << " " << argument;
    return failure;
}

}  // namespace discmenu::e2e

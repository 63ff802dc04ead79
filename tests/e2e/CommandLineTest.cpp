// The real program's command line, where it starts no window: --help and
// --version, misuse and folders that cannot be entered (status 2), and no
// reachable X display (status 1), Wayland session or not. No desktop is
// needed: each case ends before a window could be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;  // "{scratch}" is the test's scratch folder
    bool withDisplay;                    // whether DISPLAY names a display (a dead one)
    int status;
    const char* output;  // part of stdout, "" for none
    const char* error;   // part of stderr, "" for none
};
void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

class CommandLine : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLine, AnswersOrRefusesWithoutAWindow) {
    const CommandRow& row = GetParam();
    const fs::path scratch = fs::path(::testing::TempDir()) / ("discmenu-cli-" + std::string(row.name));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "out");
    std::ofstream(scratch / "a file") << "x";

    const auto expand = [&](std::string text) {
        if (const auto at = text.find("{scratch}"); at != std::string::npos)
            text.replace(at, 9, scratch.string());
        return text;
    };
    std::vector<std::string> argv{E2E_DISCMENU};
    for (const std::string& argument : row.arguments) argv.push_back(expand(argument));
    Environment environment = currentEnvironment();
    environment.erase("QT_QPA_PLATFORM");
    environment.erase("DISPLAY");
    environment["WAYLAND_DISPLAY"] = "wayland-discmenu-none";  // a Wayland session does not change it
    if (row.withDisplay) environment["DISPLAY"] = ":4095";  // nobody serves it

    Process program({.argv = argv, .workingDirectory = scratch, .environment = environment,
                     .outputFolder = scratch / "out"});
    const auto status = program.waitFor(std::chrono::seconds(20));
    ASSERT_TRUE(status && status->exitedWith(row.status)) << describe(status) << "\n"
                                                          << program.standardError();
    const std::string output = program.standardOutput(), error = program.standardError();
    if (*row.output == '\0') {
        EXPECT_EQ(output, "");
    }
    EXPECT_NE(output.find(row.output), std::string::npos) << output;
    EXPECT_NE(error.find(expand(row.error)), std::string::npos) << error;
    // Errors are one line.
    if (!error.empty()) {
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    }
    fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    ::testing::Values(
        CommandRow{"Help", {"--help"}, false, 0, "Usage: discmenu [FOLDER | IMAGE]", ""},
        CommandRow{"Version", {"--version"}, false, 0, "discmenu 1.", ""},
        CommandRow{"MissingFolder", {"{scratch}/no disc"}, true, 2, "",
                   "\"{scratch}/no disc\": No such file or directory"},
        // A file is taken for a disc image.
        CommandRow{"FileThatIsNoImage", {"{scratch}/a file"}, true, 2, "",
                   "\"{scratch}/a file\": holds no ISO 9660 volume"},
        CommandRow{"UnknownOption", {"--fullscreen"}, true, 2, "", "unknown option \"--fullscreen\""},
        CommandRow{"TwoFolders", {".", "."}, true, 2, "", "one folder at most"},
        CommandRow{"NoDisplay", {}, false, 1, "", "DISPLAY is not set"},
        CommandRow{"DeadDisplay", {"."}, true, 1, "", "cannot open the display \":4095\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::e2e

// The command line: what each form of it asks for, and which forms are
// misuse.

#include <gtest/gtest.h>

#include <vector>

#include "startup/StartArguments.h"

namespace discmenu {
namespace {

using Action = StartArguments::Action;

// One command line with the result expected from parse(). There is no field for the misuse text,
// because the action alone settles whether it must be empty.
struct ArgumentsRow {
    const char* name;
    std::vector<const char*> words;  // after the program's name
    Action action;
    const char* folder;  // Run: the folder, nullptr for none
};
void PrintTo(const ArgumentsRow& row, std::ostream* out) { *out << row.name; }

class Arguments : public ::testing::TestWithParam<ArgumentsRow> {};

TEST_P(Arguments, AskForWhatTheySay) {
    const ArgumentsRow& row = GetParam();
    const StartArguments parsed = StartArguments::parse(row.words);
    EXPECT_EQ(parsed.action, row.action);
    // The folder is compared for Run alone. HelpWinsOverAFolder names a folder too, and what
    // parse() leaves in that field is then left open.
    if (row.action == Action::Run) {
        EXPECT_EQ(parsed.folder, row.folder ? std::optional<std::string>(row.folder) : std::nullopt);
    }
    // Checks both directions: Misuse must come with a text, and the other actions must come
    // without one.
    EXPECT_EQ(parsed.misuse.empty(), row.action != Action::Misuse) << parsed.misuse;
}

// The dashed rows mark the border between options and folders: a lone dash is a folder, and so is
// a dashed word after the double dash, while an unknown dashed word before it is misuse. The row
// names are used unchanged as test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Rows, Arguments,
    ::testing::Values(
        ArgumentsRow{"None", {}, Action::Run, nullptr},
        ArgumentsRow{"Folder", {"/media/user/HUMOUR DISC"}, Action::Run, "/media/user/HUMOUR DISC"},
        ArgumentsRow{"RelativeFolder", {"disc/picture"}, Action::Run, "disc/picture"},
        ArgumentsRow{"LoneDashIsAFolder", {"-"}, Action::Run, "-"},
        ArgumentsRow{"DashedFolderAfterDoubleDash", {"--", "--help"}, Action::Run, "--help"},
        ArgumentsRow{"Help", {"--help"}, Action::Help, nullptr},
        ArgumentsRow{"HelpWinsOverAFolder", {"disc", "--help"}, Action::Help, nullptr},
        ArgumentsRow{"Version", {"--version"}, Action::Version, nullptr},
        ArgumentsRow{"UnknownOption", {"--fullscreen"}, Action::Misuse, nullptr},
        ArgumentsRow{"QtOptionIsNotOurs", {"-platform", "wayland"}, Action::Misuse, nullptr},
        ArgumentsRow{"TwoFolders", {"a", "b"}, Action::Misuse, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentTexts, NameTheProgramAndItsForms) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(versionText().rfind("discmenu ", 0), 0u);
    EXPECT_EQ(versionText().back(), '\n');
    for (const char* form : {"Usage: discmenu [FOLDER | IMAGE]", "--help", "--version"})
        EXPECT_NE(helpText().find(form), std::string::npos) << form;
}

}  // namespace
}  // namespace discmenu

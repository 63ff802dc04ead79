// Which file a command line starts, with which arguments, and the errors
// found before anything is forked.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/posix/DiscTree.h"
#include "base/RuntimeError.h"
#include "base/Text.h"
#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/wine/WineStarter.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::DiscTree;
using namespace std::string_view_literals;

// Folders of installed programs, beside the disc: each holds the programs
// named after it ("xdg-open" holds xdg-open), "all" holds all of them.
enum class Installed { Nothing, MplayerExe, XdgOpen, Gio, GstPlay, Wine, HelpViewer, All, NotOnPath };

constexpr const char* kProgramsOf[] = {"",     "mplayer.exe", "xdg-open",     "gio",
                                       "gst-play-1.0", "wine",   "discmenu-help"};

class LookupFixture {
protected:
    // The current directory is the base, so that relative search folders
    // would find the programs if they were not skipped.
    LookupFixture() : m_tree("disc") {
        m_tree.stub("picture/ADS/SHOW.EXE");
        m_tree.file("mpeg/setup.exe", testing::windowsProgramHeader(WindowsProgramKind::Pe32Plus), fs::perms(0755));
        m_tree.file("cat/st/SHOW.EXE", testing::windowsProgramHeader(WindowsProgramKind::Pe32), fs::perms(0755));
        m_tree.file("cat/sp/XMAS.QT", "");
        m_tree.file("jokes/jokes.hlp", "");
        m_tree.folder("picture/odd");
        for (int kind = 1; kind < static_cast<int>(std::size(kProgramsOf)); ++kind) {
            for (const char* folder : {kProgramsOf[kind], "all"})
                fs::copy_file(testing::stubProgram(), bin(folder) / kProgramsOf[kind]);
        }
        // A non-executable file and a folder of the right names must be passed over.
        std::ofstream(bin("decoys") / "xdg-open") << "#!/bin/sh\n";
        fs::create_directories(bin("decoys") / "gio");
        fs::current_path(m_tree.base());
    }

    fs::path bin(const char* name) const {
        const fs::path folder = m_tree.base() / "bin" / name;
        fs::create_directories(folder);
        return folder;
    }

    fs::path binOf(Installed installed) const {
        switch (installed) {
        case Installed::Nothing:
        case Installed::NotOnPath: return bin("empty");
        case Installed::All: return bin("all");
        default: return bin(kProgramsOf[static_cast<int>(installed)]);
        }
    }

    std::string searchPath(Installed installed) const {
        if (installed == Installed::NotOnPath) return ":bin/all:./all";  // empty and relative: skipped
        return bin("decoys").string() + ":" + binOf(installed).string();
    }

    // "{root}" and "{bin}" stand for the disc's root and the row's program folder.
    std::string expand(std::string text, Installed installed) const {
        return testing::expandPlaceholders(
            std::move(text), {{"{root}", m_tree.root()}, {"{bin}", binOf(installed)}});
    }

    // Wine as the menu offers it Windows programs, with what this machine
    // runs under it given as a value (no kernel probe): the row's wine as
    // its 64-bit loader, and `loader32` as its 32-bit one.
    WineStarter wine(Installed installed, Kernel32Bit kernel = Kernel32Bit::Unknown, bool loader32 = false) const {
        const std::string loader = ProgramLookup(DiscDrive(m_tree.root()), searchPath(installed))
                                       .onSearchPath("wine")
                                       .value_or("");
        return WineStarter(WinePrefix(m_tree.base() / "prefix"),
                           DiscForWine{m_tree.root(), std::nullopt}, std::nullopt,
                           WineInstallation{.loader64 = loader, .loader32 = loader32 ? loader : "",
                                            .kernel32Bit = kernel});
    }

    testing::SavedDirectory m_saved;
    DiscTree m_tree;
};

// Which of the three plans a command line makes (StartPlan.h).
enum class PlanKind { Exec, FolderInstead, UnderWine };

struct FoundRow {
    const char* name;
    std::u16string_view commandLine;
    Installed installed;
    std::vector<const char*> argv;  // argv[0] is also the executable; the opener's for FolderInstead
    PlanKind plan = PlanKind::Exec;
};

// The kind of `plan` and the invocation it runs first.
std::pair<PlanKind, Invocation> kindAndInvocation(const StartPlan& plan) {
    if (const auto* instead = std::get_if<FolderInstead>(&plan))
        return {PlanKind::FolderInstead, instead->opener.value_or(Invocation{})};
    if (const auto* start = std::get_if<StrategyStart>(&plan)) return {PlanKind::UnderWine, start->invocation};
    return {PlanKind::Exec, std::get<Invocation>(plan)};
}
void PrintTo(const FoundRow& row, std::ostream* out) { *out << row.name; }

class Found : public LookupFixture, public ::testing::TestWithParam<FoundRow> {};

TEST_P(Found, ExecutableAndArguments) {
    const FoundRow& row = GetParam();
    // Windows programs are offered to wine, as in the menu.
    WineStarter wine = this->wine(row.installed);
    const ProgramLookup lookup(DiscDrive(m_tree.root()), searchPath(row.installed), &wine);
    const auto [kind, invocation] =
        kindAndInvocation(lookup.planFor(fromUtf8(expand(toUtf8(row.commandLine), row.installed))));
    std::vector<std::string> expected;
    for (const char* argument : row.argv) expected.push_back(expand(argument, row.installed));
    EXPECT_EQ(kind, row.plan);
    EXPECT_EQ(invocation.arguments, expected);
    EXPECT_EQ(invocation.executable, expected.front());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Found,
    ::testing::Values(
        FoundRow{"DiscProgramInOtherCase", u"\\picture\\ads\\show.exe", Installed::Nothing,
                 {"{root}/picture/ADS/SHOW.EXE"}},
        FoundRow{"ExactNameOnPathFirst", u"mplayer.exe \\cat\\sp\\xmas.qt", Installed::All,
                 {"{bin}/mplayer.exe", "{root}/cat/sp/XMAS.QT"}},
        FoundRow{"MediaPlayerIsTheOpener", u"mplayer.exe \\cat\\sp\\xmas.qt", Installed::XdgOpen,
                 {"{bin}/xdg-open", "{root}/cat/sp/XMAS.QT"}},
        FoundRow{"MediaPlayerThroughGio", u"mplayer.exe \\cat\\sp\\xmas.qt", Installed::Gio,
                 {"{bin}/gio", "open", "{root}/cat/sp/XMAS.QT"}},
        FoundRow{"MediaPlayerLastResort", u"mplayer.exe \\cat\\sp\\xmas.qt", Installed::GstPlay,
                 {"{bin}/gst-play-1.0", "{root}/cat/sp/XMAS.QT"}},
        FoundRow{"JokesFile", u"progman.exe {root}/jokes\\jokes.hlp", Installed::XdgOpen,
                 {"{bin}/xdg-open", "{root}/jokes/jokes.hlp"}},
        FoundRow{"StandInNameIgnoresCase", u"PROGMAN.EXE \\jokes\\JOKES.HLP", Installed::Gio,
                 {"{bin}/gio", "open", "{root}/jokes/jokes.hlp"}},
        FoundRow{"WindowsProgramThroughWine", u"\\mpeg\\SETUP.EXE", Installed::Wine,
                 {"{bin}/wine", "{root}/mpeg/setup.exe"}, PlanKind::UnderWine},
        FoundRow{"WindowsProgramWithoutWineOpensItsFolder", u"\\mpeg\\SETUP.EXE", Installed::XdgOpen,
                 {"{bin}/xdg-open", "{root}/mpeg"}, PlanKind::FolderInstead},
        FoundRow{"JokesInWinesHelpViewer", u"progman.exe {root}/jokes\\jokes.hlp", Installed::Wine,
                 {"{bin}/wine", "winhlp32.exe", "{root}/jokes/jokes.hlp"}, PlanKind::UnderWine},
        FoundRow{"JokesInTheMenusOwnViewer", u"progman.exe \\jokes\\JOKES.HLP", Installed::HelpViewer,
                 {"{bin}/discmenu-help", "{root}/jokes/jokes.hlp"}},
        FoundRow{"OwnViewerBeforeWinesAndTheOpener", u"progman.exe \\jokes\\jokes.hlp", Installed::All,
                 {"{bin}/discmenu-help", "{root}/jokes/jokes.hlp"}},
        FoundRow{"UntranslatedArgumentPassedAsWritten", u"mplayer.exe a \"b\" c", Installed::MplayerExe,
                 {"{bin}/mplayer.exe", "a \"b\" c"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedRow {
    const char* name;
    std::u16string_view commandLine;
    Installed installed;
    ErrorNumber number;
    const char* path;    // expanded as in FoundRow
    const char* reason;  // a part of the reason
};
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class Refused : public LookupFixture, public ::testing::TestWithParam<RefusedRow> {};

TEST_P(Refused, BeforeAnythingStarts) {
    const RefusedRow& row = GetParam();
    // Windows programs are offered to wine, as in the menu.
    WineStarter wine = this->wine(row.installed);
    const ProgramLookup lookup(DiscDrive(m_tree.root()), searchPath(row.installed), &wine);
    try {
        lookup.planFor(row.commandLine);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), row.number) << error.message();
        EXPECT_EQ(error.path(), expand(row.path, row.installed));
        EXPECT_NE(error.reason().find(row.reason), std::string::npos) << error.reason();
        EXPECT_EQ(error.operation(), "start " + toUtf8(row.commandLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refused,
    ::testing::Values(
        RefusedRow{"ProgramMissing", u"\\picture\\odd\\show.exe", Installed::All,
                   ErrorNumber::FileNotFound, "{root}/picture/odd/show.exe", "No such file"},
        RefusedRow{"FolderMissing", u"\\none\\show.exe", Installed::All, ErrorNumber::FileNotFound,
                   "{root}/none/show.exe", "No such file"},
        RefusedRow{"ProgramIsAFolder", u"\\picture\\odd", Installed::All,
                   ErrorNumber::PermissionDenied, "{root}/picture/odd", "Is a directory"},
        RefusedRow{"NoMediaPlayer", u"mplayer.exe \\cat\\sp\\xmas.qt", Installed::Nothing,
                   ErrorNumber::FileNotFound, "mplayer.exe",
                   "no media player found: none of mplayer.exe, discmenu-player, xdg-open, gio, gst-play-1.0 is on PATH"},
        RefusedRow{"NoOpener", u"progman.exe \\jokes\\jokes.hlp", Installed::GstPlay,
                   ErrorNumber::FileNotFound, "progman.exe", "no opener of files found"},
        RefusedRow{"RelativeSearchFoldersSkipped", u"mplayer.exe x", Installed::NotOnPath,
                   ErrorNumber::FileNotFound, "mplayer.exe", "no media player found"},
        RefusedRow{"UnknownBareName", u"notepad.exe x", Installed::All, ErrorNumber::FileNotFound,
                   "notepad.exe", "not found on PATH"},
        RefusedRow{"WindowsProgramWithoutWineOrOpener", u"\\mpeg\\setup.exe", Installed::GstPlay,
                   ErrorNumber::InvalidFileFormat, "{root}/mpeg/setup.exe",
                   "a Windows program, and wine is not installed"},
        RefusedRow{"NoProgram", u"   ", Installed::All, ErrorNumber::FileNotFound, "",
                   "names no program"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a Windows program of the disc becomes under what the machine runs:
// the plan's kind, what it runs first, and the folder that opens should a
// start under wine fail before the program runs.
struct PlanRow {
    const char* name;
    std::u16string_view commandLine;
    Kernel32Bit kernel;
    bool loader32;
    PlanKind plan;
    std::vector<const char*> argv;  // expanded as in FoundRow
    const char* ifItFails;          // the opener's folder; null for none
};
void PrintTo(const PlanRow& row, std::ostream* out) { *out << row.name; }

class Plans : public LookupFixture, public ::testing::TestWithParam<PlanRow> {};

TEST_P(Plans, OfAWindowsProgramUnderTheMachinesWine) {
    const PlanRow& row = GetParam();
    WineStarter wine = this->wine(Installed::All, row.kernel, row.loader32);
    const ProgramLookup lookup(DiscDrive(m_tree.root()), searchPath(Installed::All), &wine);
    const StartPlan plan = lookup.planFor(row.commandLine);
    const auto [kind, invocation] = kindAndInvocation(plan);
    std::vector<std::string> expected;
    for (const char* argument : row.argv) expected.push_back(expand(argument, Installed::All));
    EXPECT_EQ(kind, row.plan);
    EXPECT_EQ(invocation.arguments, expected);
    const auto* start = std::get_if<StrategyStart>(&plan);
    const std::optional<FolderInstead> ifItFails = start ? start->ifItFails : std::nullopt;
    ASSERT_EQ(ifItFails.has_value(), row.ifItFails != nullptr);
    if (ifItFails) {
        ASSERT_TRUE(ifItFails->opener);
        EXPECT_EQ(ifItFails->opener->arguments.back(), expand(row.ifItFails, Installed::All));
        EXPECT_FALSE(ifItFails->reason.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Plans,
    ::testing::Values(
        PlanRow{"SixtyFourBitUnderItsLoader", u"\\mpeg\\setup.exe", Kernel32Bit::Refuses, false, PlanKind::UnderWine,
                {"{bin}/wine", "{root}/mpeg/setup.exe"}, "{root}/mpeg"},
        PlanRow{"ThirtyTwoBitWithoutItsPartOpensTheFolder", u"\\cat\\st\\show.exe", Kernel32Bit::Runs, false,
                PlanKind::FolderInstead, {"{bin}/xdg-open", "{root}/cat/st"}, nullptr},
        PlanRow{"ThirtyTwoBitOnAKernelThatRefusesOpensTheFolder", u"\\cat\\st\\show.exe", Kernel32Bit::Refuses,
                true, PlanKind::FolderInstead, {"{bin}/xdg-open", "{root}/cat/st"}, nullptr},
        PlanRow{"ThirtyTwoBitTriedWhereItMayRun", u"\\cat\\st\\show.exe", Kernel32Bit::Runs, true,
                PlanKind::UnderWine, {"{bin}/wine", "{root}/cat/st/SHOW.EXE"}, "{root}/cat/st"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu

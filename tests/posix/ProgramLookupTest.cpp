// What a command line starts, as a plan made from the command line, the
// current directory and the machine's facts alone: each row gives the
// facts by hand (what is installed, wine's loaders, the kernel's answer);
// what is read is the disc and the first bytes of the program to start. No
// process is started and no wine prefix is needed. Also the errors found
// before anything is forked, and the facts as read from a real search path.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/posix/DiscTree.h"
#include "base/RuntimeError.h"
#include "base/Text.h"
#include "platform/posix/start/ProgramLookup.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineStarter.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::DiscTree;
using namespace std::string_view_literals;

// The machine, by hand: the programs on its search path (each in kBin),
// those beside the menu, and what runs Windows programs here. The row's
// wine, where it has one, is its 64-bit loader, and its 32-bit one too
// where loader32 is set.
struct Machine {
    std::vector<const char*> installed;
    Kernel32Bit kernel = Kernel32Bit::Unknown;
    bool loader32 = false;
    std::vector<const char*> besideTheMenu = {};
};

const std::vector<const char*> kEverything{"mplayer.exe", "xdg-open", "gio", "gst-play-1.0", "wine", "discmenu-help"};

class LookupFixture {
protected:
    LookupFixture() : m_tree("disc") {
        m_tree.stub("picture/ADS/SHOW.EXE");
        m_tree.file("mpeg/setup.exe", testing::windowsProgramHeader(WindowsProgramKind::Pe32Plus), fs::perms(0755));
        m_tree.file("cat/st/SHOW.EXE", testing::windowsProgramHeader(WindowsProgramKind::Pe32), fs::perms(0755));
        m_tree.file("cat/dos/GAME.EXE", testing::windowsProgramHeader(WindowsProgramKind::Dos), fs::perms(0755));
        m_tree.file("cat/sp/XMAS.QT", "");
        m_tree.file("jokes/jokes.hlp", "");
        m_tree.folder("picture/odd");
        // The installed programs are read only for their first bytes: none
        // is a Windows program.
        for (const std::string_view folder : {"bin", "menu"}) {
            fs::create_directories(m_tree.base() / folder);
            for (const char* name : kEverything) std::ofstream(m_tree.base() / folder / name) << "\x7f" "ELF";
            std::ofstream(m_tree.base() / folder / "discmenu-player") << "\x7f" "ELF";
        }
    }

    // By hand: each installed program in the folder "bin" beside the disc,
    // the menu's own in "menu".
    MachineFacts factsOf(const Machine& machine) const {
        MachineFacts facts;
        for (const char* name : machine.installed)
            facts.onSearchPath.emplace(name, (m_tree.base() / "bin" / name).string());
        for (const char* name : machine.besideTheMenu)
            facts.besideTheMenu.emplace(name, (m_tree.base() / "menu" / name).string());
        const std::string wine = facts.program("wine").value_or("");
        facts.wine = WineInstallation{.loader64 = wine, .loader32 = machine.loader32 ? wine : "",
                                      .kernel32Bit = machine.kernel};
        return facts;
    }

    // "{root}", "{bin}" and "{menu}" stand for the disc's root and those folders.
    std::string expand(std::string text) const {
        return testing::expandPlaceholders(std::move(text), {{"{root}", m_tree.root()},
                                                             {"{bin}", m_tree.base() / "bin"},
                                                             {"{menu}", m_tree.base() / "menu"}});
    }

    // The plan as the menu makes it: Windows programs are offered to wine.
    StartPlan planFor(std::u16string_view commandLine, const Machine& machine) const {
        const WineStarter wine(WinePrefix("/nonexistent/prefix"), DiscForWine{m_tree.root(), std::nullopt},
                               std::nullopt);
        const ProgramLookup lookup(DiscDrive(m_tree.root()), &wine);
        return lookup.planFor(commandLine, {}, factsOf(machine));
    }

    DiscTree m_tree;
};

// Which of the three plans a command line makes (StartPlan.h).
enum class PlanKind { Exec, FolderInstead, UnderWine };

// The kind of `plan` and the invocation it runs first.
std::pair<PlanKind, Invocation> kindAndInvocation(const StartPlan& plan) {
    if (const auto* instead = std::get_if<FolderInstead>(&plan))
        return {PlanKind::FolderInstead, instead->opener.value_or(Invocation{})};
    if (const auto* start = std::get_if<StrategyStart>(&plan)) return {PlanKind::UnderWine, start->invocation};
    return {PlanKind::Exec, std::get<Invocation>(plan)};
}

struct PlanRow {
    const char* name;
    std::u16string_view commandLine;
    Machine machine;
    PlanKind plan;
    std::vector<const char*> argv;  // argv[0] is also the executable; the opener's for FolderInstead
    // For a start under wine: the folder that the opener opens should the
    // start fail before the program runs; null for none.
    const char* ifItFails = nullptr;
    // A part of what the user is told where a folder opens, at once or
    // should the start fail; null for nothing to check.
    const char* notice = nullptr;
};
void PrintTo(const PlanRow& row, std::ostream* out) { *out << row.name; }

class Plans : public LookupFixture, public ::testing::TestWithParam<PlanRow> {};

TEST_P(Plans, FromTheCommandLineAndTheMachinesFacts) {
    const PlanRow& row = GetParam();
    const StartPlan plan = planFor(fromUtf8(expand(toUtf8(row.commandLine))), row.machine);
    const auto [kind, invocation] = kindAndInvocation(plan);
    std::vector<std::string> expected;
    for (const char* argument : row.argv) expected.push_back(expand(argument));
    EXPECT_EQ(kind, row.plan);
    EXPECT_EQ(invocation.arguments, expected);
    EXPECT_EQ(invocation.executable, expected.front());

    const auto* start = std::get_if<StrategyStart>(&plan);
    const std::optional<FolderInstead> ifItFails = start ? start->ifItFails : std::nullopt;
    ASSERT_EQ(ifItFails.has_value(), row.ifItFails != nullptr);
    if (ifItFails) {
        ASSERT_TRUE(ifItFails->opener);
        EXPECT_EQ(ifItFails->opener->arguments.back(), expand(row.ifItFails));
        EXPECT_FALSE(ifItFails->reason.empty());
    }
    if (row.notice) {
        const auto* instead = std::get_if<FolderInstead>(&plan);
        const FolderInstead& told = instead ? *instead : ifItFails.value();
        EXPECT_NE(told.notice.find(expand(row.notice)), std::string::npos) << told.notice;
    }
}

const Machine kNothing{};
const Machine kAll{kEverything};

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Plans,
    ::testing::Values(
        PlanRow{"DiscProgramInOtherCase", u"\\picture\\ads\\show.exe", kNothing, PlanKind::Exec,
                {"{root}/picture/ADS/SHOW.EXE"}},
        PlanRow{"ExactNameOnPathFirst", u"mplayer.exe \\cat\\sp\\xmas.qt", kAll, PlanKind::Exec,
                {"{bin}/mplayer.exe", "{root}/cat/sp/XMAS.QT"}},
        PlanRow{"MediaPlayerIsTheOpener", u"mplayer.exe \\cat\\sp\\xmas.qt", {{"xdg-open"}}, PlanKind::Exec,
                {"{bin}/xdg-open", "{root}/cat/sp/XMAS.QT"}},
        PlanRow{"MediaPlayerThroughGio", u"mplayer.exe \\cat\\sp\\xmas.qt", {{"gio"}}, PlanKind::Exec,
                {"{bin}/gio", "open", "{root}/cat/sp/XMAS.QT"}},
        PlanRow{"MediaPlayerLastResort", u"mplayer.exe \\cat\\sp\\xmas.qt", {{"gst-play-1.0"}}, PlanKind::Exec,
                {"{bin}/gst-play-1.0", "{root}/cat/sp/XMAS.QT"}},
        PlanRow{"MenusOwnPlayerBesideIt", u"mplayer.exe \\cat\\sp\\xmas.qt",
                {.installed = {"discmenu-player"}, .besideTheMenu = {"discmenu-player"}}, PlanKind::Exec,
                {"{menu}/discmenu-player", "{root}/cat/sp/XMAS.QT"}},
        PlanRow{"JokesFile", u"progman.exe {root}/jokes\\jokes.hlp", {{"xdg-open"}}, PlanKind::Exec,
                {"{bin}/xdg-open", "{root}/jokes/jokes.hlp"}},
        PlanRow{"StandInNameIgnoresCase", u"PROGMAN.EXE \\jokes\\JOKES.HLP", {{"gio"}}, PlanKind::Exec,
                {"{bin}/gio", "open", "{root}/jokes/jokes.hlp"}},
        PlanRow{"JokesInWinesHelpViewer", u"progman.exe {root}/jokes\\jokes.hlp", {{"wine"}}, PlanKind::UnderWine,
                {"{bin}/wine", "winhlp32.exe", "{root}/jokes/jokes.hlp"}},
        PlanRow{"JokesInTheMenusOwnViewer", u"progman.exe \\jokes\\JOKES.HLP", {{"discmenu-help"}}, PlanKind::Exec,
                {"{bin}/discmenu-help", "{root}/jokes/jokes.hlp"}},
        PlanRow{"OwnViewerBeforeWinesAndTheOpener", u"progman.exe \\jokes\\jokes.hlp", kAll, PlanKind::Exec,
                {"{bin}/discmenu-help", "{root}/jokes/jokes.hlp"}},
        PlanRow{"UntranslatedArgumentPassedAsWritten", u"mplayer.exe a \"b\" c", {{"mplayer.exe"}}, PlanKind::Exec,
                {"{bin}/mplayer.exe", "a \"b\" c"}},
        PlanRow{"WindowsProgramThroughWine", u"\\mpeg\\SETUP.EXE", {{"wine", "xdg-open"}}, PlanKind::UnderWine,
                {"{bin}/wine", "{root}/mpeg/setup.exe"}, "{root}/mpeg"},
        PlanRow{"WindowsProgramWithoutWineOpensItsFolder", u"\\mpeg\\SETUP.EXE", {{"xdg-open"}},
                PlanKind::FolderInstead, {"{bin}/xdg-open", "{root}/mpeg"}, nullptr,
                "opened the folder {root}/mpeg instead of its program {root}/mpeg/setup.exe, a Windows program: "
                "with wine installed"},
        PlanRow{"SixtyFourBitUnderItsLoader", u"\\mpeg\\setup.exe", {kEverything, Kernel32Bit::Refuses},
                PlanKind::UnderWine, {"{bin}/wine", "{root}/mpeg/setup.exe"}, "{root}/mpeg",
                "a 64-bit Windows program: wine ({bin}/wine) ended with a failure before it ran"},
        PlanRow{"ThirtyTwoBitWithoutItsPartOpensTheFolder", u"\\cat\\st\\show.exe", {kEverything, Kernel32Bit::Runs},
                PlanKind::FolderInstead, {"{bin}/xdg-open", "{root}/cat/st"}, nullptr, "wine32:i386"},
        PlanRow{"ThirtyTwoBitOnAKernelThatRefusesOpensTheFolder", u"\\cat\\st\\show.exe",
                {kEverything, Kernel32Bit::Refuses, true}, PlanKind::FolderInstead,
                {"{bin}/xdg-open", "{root}/cat/st"}, nullptr, "refuses 32-bit programs"},
        PlanRow{"ThirtyTwoBitTriedWhereItMayRun", u"\\cat\\st\\show.exe", {kEverything, Kernel32Bit::Runs, true},
                PlanKind::UnderWine, {"{bin}/wine", "{root}/cat/st/SHOW.EXE"}, "{root}/cat/st"},
        // A wine whose kind the menu cannot see into is taken as both
        // loaders, on a kernel whose answer is unknown: the program is let
        // try, and its folder opens, with the reason, should wine fail.
        PlanRow{"ThirtyTwoBitUnderAWineOfUnknownKindOpensTheFolderShouldItFail", u"\\cat\\st\\show.exe",
                {kEverything, Kernel32Bit::Unknown, true}, PlanKind::UnderWine,
                {"{bin}/wine", "{root}/cat/st/SHOW.EXE"}, "{root}/cat/st",
                "a 32-bit Windows program: wine ({bin}/wine) ended with a failure before it ran"},
        PlanRow{"DosProgramWithoutDosboxOpensTheFolder", u"\\cat\\dos\\game.exe",
                {kEverything, Kernel32Bit::Runs, true}, PlanKind::FolderInstead,
                {"{bin}/xdg-open", "{root}/cat/dos"}, nullptr, "apt install dosbox"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedRow {
    const char* name;
    std::u16string_view commandLine;
    Machine machine;
    ErrorNumber number;
    const char* path;    // expanded as in PlanRow
    const char* reason;  // a part of the reason
};
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class Refused : public LookupFixture, public ::testing::TestWithParam<RefusedRow> {};

TEST_P(Refused, BeforeAnythingStarts) {
    const RefusedRow& row = GetParam();
    try {
        planFor(row.commandLine, row.machine);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), row.number) << error.message();
        EXPECT_EQ(error.path(), expand(row.path));
        EXPECT_NE(error.reason().find(row.reason), std::string::npos) << error.reason();
        EXPECT_EQ(error.operation(), "start " + toUtf8(row.commandLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refused,
    ::testing::Values(
        RefusedRow{"ProgramMissing", u"\\picture\\odd\\show.exe", kAll, ErrorNumber::FileNotFound,
                   "{root}/picture/odd/show.exe", "No such file"},
        RefusedRow{"FolderMissing", u"\\none\\show.exe", kAll, ErrorNumber::FileNotFound, "{root}/none/show.exe",
                   "No such file"},
        RefusedRow{"ProgramIsAFolder", u"\\picture\\odd", kAll, ErrorNumber::PermissionDenied,
                   "{root}/picture/odd", "Is a directory"},
        RefusedRow{"NoMediaPlayer", u"mplayer.exe \\cat\\sp\\xmas.qt", kNothing, ErrorNumber::FileNotFound,
                   "mplayer.exe",
                   "no media player found: none of mplayer.exe, discmenu-player, xdg-open, gio, gst-play-1.0 is on PATH"},
        RefusedRow{"NoOpener", u"progman.exe \\jokes\\jokes.hlp", {{"gst-play-1.0"}}, ErrorNumber::FileNotFound,
                   "progman.exe", "no opener of files found"},
        RefusedRow{"UnknownBareName", u"notepad.exe x", kAll, ErrorNumber::FileNotFound, "notepad.exe",
                   "not found on PATH"},
        RefusedRow{"WindowsProgramWithoutWineOrOpener", u"\\mpeg\\setup.exe", {{"gst-play-1.0"}},
                   ErrorNumber::InvalidFileFormat, "{root}/mpeg/setup.exe",
                   "a Windows program, and wine is not installed"},
        RefusedRow{"WindowsProgramWineCannotRunAndNoOpener", u"\\cat\\st\\show.exe", {{"wine"}, Kernel32Bit::Runs},
                   ErrorNumber::InvalidFileFormat, "{root}/cat/st/SHOW.EXE", "which wine cannot run here"},
        RefusedRow{"NoProgram", u"   ", kAll, ErrorNumber::FileNotFound, "", "names no program"}),
    [](const auto& info) { return std::string(info.param.name); });

// The facts as the menu reads them once from PATH's value: the first
// executable file of each name in an absolute folder; a non-executable file
// and a folder of the right names are passed over, and empty and relative
// entries never count, even where the current folder holds the programs.
TEST(MachineFacts, ReadFromTheSearchPath) {
    DiscTree tree("disc");
    const testing::SavedDirectory saved;
    const auto bin = [&](const char* name) {
        const fs::path folder = tree.base() / "bin" / name;
        fs::create_directories(folder);
        return folder;
    };
    for (const char* name : {"xdg-open", "gio", "gdbus"}) fs::copy_file(testing::stubProgram(), bin("all") / name);
    fs::copy_file(testing::stubProgram(), bin("all") / "wine");
    std::ofstream(bin("decoys") / "xdg-open") << "#!/bin/sh\n";
    fs::create_directories(bin("decoys") / "gio");
    fs::current_path(tree.base());

    const MachineFacts facts =
        readMachineFacts(bin("decoys").string() + ":" + bin("all").string() + ":bin/all:./all", kWinePrograms);
    EXPECT_EQ(facts.program("xdg-open"), (bin("all") / "xdg-open").string());
    EXPECT_EQ(facts.program("gio"), (bin("all") / "gio").string());
    EXPECT_EQ(facts.program("gdbus"), (bin("all") / "gdbus").string());
    EXPECT_EQ(facts.program("wine"), (bin("all") / "wine").string());
    EXPECT_EQ(facts.program("gst-play-1.0"), std::nullopt);
    const auto opener = facts.folderOpener("/some/folder");
    ASSERT_TRUE(opener);
    EXPECT_EQ(opener->arguments, (std::vector<std::string>{(bin("all") / "xdg-open").string(), "/some/folder"}));

    const MachineFacts relativeOnly = readMachineFacts(":bin/all:./all");
    EXPECT_TRUE(relativeOnly.onSearchPath.empty());
}

}  // namespace
}  // namespace discmenu

// The launcher's three operations on the real system: real processes on a
// disc mounted at a path with a blank, and the failures, after which the
// current directory has or has not changed as the menu's steps say.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/posix/LaunchFixture.h"
#include "actions/ProgramLauncher.h"
#include "base/RuntimeError.h"
#include "base/Text.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::LaunchFixture;

// The menu's own disc layout, in the letter case an ISO might show.
void layOutDisc(const testing::DiscTree& tree) {
    // Stored in capitals while the tests ask for \picture\ads\show.exe; the expected
    // {root}/PICTURE/ADS/SHOW.EXE shows that a start uses the disc's own spelling.
    tree.stub("PICTURE/ADS/SHOW.EXE");
    tree.stub("audio/parr/com/Tandrel.exe");
    // A header alone is enough to be taken for a 64-bit Windows program, and the execute bits keep
    // a permission error out of the result.
    tree.file("MPEG/SETUP.EXE", testing::windowsProgramHeader(WindowsProgramKind::Pe32Plus), fs::perms(0755));
    tree.file("CAT/SP/XMAS.QT", "");
    tree.file("jokes/JOKES.HLP", "");
    // Where the file system tells letter case apart, this makes a folder picture beside PICTURE.
    // \picture\ads must still lead to PICTURE/ADS and \picture\odd to picture/odd, so a lookup
    // that settles on one of the two too early fails.
    tree.folder("picture/odd");
    tree.stub("picture/bl/show.exe");
    fs::permissions(tree.root() / "picture/bl/show.exe", fs::perms(0644));
    // Executable, yet neither a binary nor a script with a #! line, so exec refuses it with
    // ENOEXEC, whose text is the "Exec format error" that UnknownFormat expects.
    tree.file("picture/ss/show.exe", "no program at all\n", fs::perms(0755));
    // The file exists and is executable, but exec answers ENOENT when a script's interpreter is
    // missing, so InterpreterMissing expects FileNotFound with the script's path.
    tree.file("picture/cliptoon/show.exe", "#!/nonexistent/interpreter\n", fs::perms(0755));
    tree.file("autorun.inf", "[autorun]\n");
}

// A prefix whose saved drive configuration already makes D: a CD-ROM drive,
// as after an earlier run: the program's wine starts directly.
void knowDriveDAsCdrom(const fs::path& prefix) {
    std::ofstream(prefix / "system.reg") << "WINE REGISTRY Version 2\n\n"
                                            "[Software\\\\Wine\\\\Drives] 1797177870\n"
                                            "#time=1dd8b1ba2e8fbac\n\"d:\"=\"cdrom\"\n\n";
}

using Step = std::function<void(ProgramLauncher&)>;

struct StartRow {
    const char* name;
    Step step;
    std::vector<const char*> installed;  // programs put on the search path
    std::vector<const char*> argv;       // "{root}", "{bin}" expanded
    const char* cwd;                     // of the program, and of the menu afterwards
};
void PrintTo(const StartRow& row, std::ostream* out) { *out << row.name; }

class Starts : public LaunchFixture, public ::testing::WithParamInterface<StartRow> {};

TEST_P(Starts, ProgramRunsWithTheCommandLineAndFolderOfThePart) {
    const StartRow& row = GetParam();
    layOutDisc(m_tree);
    knowDriveDAsCdrom(m_winePrefix);
    for (const char* program : row.installed) install(program);
    // The this-> is needed: inside its own initializer the name system already means the new
    // variable, which hides the fixture's method.
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    row.step(launcher);

    const auto records = m_records.awaitAny(1);
    ASSERT_EQ(records.size(), 1u);
    std::vector<std::string> expected;
    for (const char* argument : row.argv) expected.push_back(expand(argument));
    EXPECT_EQ(records[0].argv, expected);
    EXPECT_EQ(records[0].cwd, expand(row.cwd));
    EXPECT_EQ(fs::current_path(), expand(row.cwd));
}

// Several rows repeat one step and vary the installed programs to show the order of choice:
// \mpeg\setup.exe goes to wine when it is there, else its folder goes to xdg-open, else to gio
// with "open" before it. The last argument turns each row's name into a test name, so the names
// must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Operations, Starts,
    ::testing::Values(
        StartRow{"FolderLaunch",
                 [](ProgramLauncher& l) { l.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe"); },
                 {}, {"{root}/PICTURE/ADS/SHOW.EXE"}, "{root}/PICTURE/ADS"},
        StartRow{"FolderLaunchNested",
                 [](ProgramLauncher& l) {
                     l.LaunchInFolder(u"\\audio\\parr\\com", u"\\audio\\parr\\com\\tandrel.exe");
                 },
                 {}, {"{root}/audio/parr/com/Tandrel.exe"}, "{root}/audio/parr/com"},
        StartRow{"WindowsProgramThroughWineOnTheDiscsDrive",
                 [](ProgramLauncher& l) { l.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe"); },
                 {"wine", "xdg-open"}, {"{bin}/wine", "D:\\MPEG\\SETUP.EXE"}, "{root}/MPEG"},
        StartRow{"WindowsProgramWithoutWineOpensItsFolder",
                 [](ProgramLauncher& l) { l.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe"); },
                 {"xdg-open", "gio"}, {"{bin}/xdg-open", "{root}/MPEG"}, "{root}/MPEG"},
        StartRow{"WindowsProgramWithoutWineOpensItsFolderThroughGio",
                 [](ProgramLauncher& l) { l.LaunchInFolder(u"\\mpeg", u"\\mpeg\\setup.exe"); },
                 {"gio", "gst-play-1.0"}, {"{bin}/gio", "open", "{root}/MPEG"}, "{root}/MPEG"},
        StartRow{"CommandLaunch",
                 [](ProgramLauncher& l) { l.LaunchCommand(u"mplayer.exe \\cat\\sp\\xmas.qt"); },
                 {"mplayer.exe"}, {"{bin}/mplayer.exe", "{root}/CAT/SP/XMAS.QT"}, "{root}"},
        StartRow{"CommandLaunchThroughTheOpener",
                 [](ProgramLauncher& l) { l.LaunchCommand(u"mplayer.exe \\cat\\sp\\xmas.qt"); },
                 {"xdg-open"}, {"{bin}/xdg-open", "{root}/CAT/SP/XMAS.QT"}, "{root}"},
        StartRow{"JokesWithTheCurrentDirectory",
                 [](ProgramLauncher& l) {
                     // The trailing blank separates the program from the path that follows:
                     // "progman.exe ", the current directory {root}/jokes and "\jokes.hlp" join to
                     // progman.exe {root}/jokes\jokes.hlp, and the help file is then found as
                     // JOKES.HLP.
                     l.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");
                 },
                 {"xdg-open"}, {"{bin}/xdg-open", "{root}/jokes/JOKES.HLP"}, "{root}/jokes"},
        StartRow{"JokesInWinesHelpViewerOnTheDiscsDrive",
                 [](ProgramLauncher& l) {
                     // Wine's viewer goes before xdg-open although both are installed, and it gets
                     // the file by its drive path: {root}/jokes/JOKES.HLP becomes
                     // D:\jokes\JOKES.HLP.
                     l.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");
                 },
                 {"wine", "xdg-open"}, {"{bin}/wine", "winhlp32.exe", "D:\\jokes\\JOKES.HLP"},
                 "{root}/jokes"},
        StartRow{"JokesProgmanOnPathWinsOverWine",
                 [](ProgramLauncher& l) {
                     l.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");
                 },
                 {"wine", "progman.exe"}, {"{bin}/progman.exe", "{root}/jokes/JOKES.HLP"}, "{root}/jokes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The video entries of the misc menu after a folder launch: the player
// begins in the folder of that launch.
TEST_F(LaunchFixture, CommandLaunchBeginsInTheFolderOfTheLastFolderLaunch) {
    layOutDisc(m_tree);
    install("mplayer.exe");
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    // This launch comes first because it leaves the menu in PICTURE/ADS; the command launch
    // changes no directory, so its player inherits that one.
    launcher.LaunchInFolder(u"\\picture\\ads", u"\\picture\\ads\\show.exe");
    launcher.LaunchCommand(u"mplayer.exe \\cat\\sp\\xmas.qt");

    // Two independent processes may write their records in either order, so the loop checks both
    // folders without telling which record is whose. The count is checked before it, as a loop
    // over no records would pass.
    const auto records = m_records.awaitAny(2);
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) EXPECT_EQ(record.cwd, expand("{root}/PICTURE/ADS"));
}

struct FailureRow {
    const char* name;
    Step step;
    std::vector<const char*> installed;
    ErrorNumber number;
    const char* path;    // "{root}", "{bin}" expanded
    const char* reason;  // a part of it
    const char* cwd;     // the menu's current directory afterwards
};
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class Failures : public LaunchFixture, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(Failures, ReportedBeforeTheCallReturns) {
    const FailureRow& row = GetParam();
    layOutDisc(m_tree);
    for (const char* program : row.installed) install(program);
    PosixSystem system = this->system();
    ProgramLauncher launcher(system);

    try {
        row.step(launcher);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), row.number) << error.message();
        EXPECT_EQ(error.path(), expand(row.path));
        EXPECT_NE(error.reason().find(row.reason), std::string::npos) << error.reason();
    }
    // Changing the folder comes before starting the program and is not undone: \picture\odd exists
    // without a show.exe, so the menu is left in {root}/picture/odd, while the missing
    // \picture\none leaves it in {root}.
    EXPECT_EQ(fs::current_path(), expand(row.cwd));
    EXPECT_EQ(m_records.count(), 0u) << "something was started";
}

// The lambda copies the two views, not their characters, so the text must outlive the row. The
// callers pass string literals, which last for the whole run; a temporary string would leave the
// views dangling by the time the step runs.
Step folderLaunch(std::u16string_view folder, std::u16string_view program) {
    return [=](ProgramLauncher& l) { l.LaunchInFolder(folder, program); };
}

// A folder that cannot be entered is PathNotFound; a program missing from a folder that was
// entered is FileNotFound. ProgramMissingWithAnOpenerInstalled makes sure that a missing file is
// not handed to xdg-open or wine instead.
INSTANTIATE_TEST_SUITE_P(
    Operations, Failures,
    ::testing::Values(
        FailureRow{"FolderMissing", folderLaunch(u"\\picture\\none", u"\\picture\\none\\show.exe"), {},
                   ErrorNumber::PathNotFound, "{root}/picture/none", "No such file or directory",
                   "{root}"},
        FailureRow{"FolderIsAFile", folderLaunch(u"\\autorun.inf", u"\\autorun.inf\\show.exe"), {},
                   ErrorNumber::PathNotFound, "{root}/autorun.inf", "Not a directory", "{root}"},
        FailureRow{"ProgramMissing", folderLaunch(u"\\picture\\odd", u"\\picture\\odd\\show.exe"), {},
                   ErrorNumber::FileNotFound, "{root}/picture/odd/show.exe",
                   "No such file or directory", "{root}/picture/odd"},
        FailureRow{"ProgramMissingWithAnOpenerInstalled",
                   folderLaunch(u"\\picture\\odd", u"\\picture\\odd\\show.exe"), {"xdg-open", "wine"},
                   ErrorNumber::FileNotFound, "{root}/picture/odd/show.exe",
                   "No such file or directory", "{root}/picture/odd"},
        FailureRow{"NotExecutable", folderLaunch(u"\\picture\\bl", u"\\picture\\bl\\show.exe"), {},
                   ErrorNumber::PermissionDenied, "{root}/picture/bl/show.exe", "Permission denied",
                   "{root}/picture/bl"},
        FailureRow{"UnknownFormat", folderLaunch(u"\\picture\\ss", u"\\picture\\ss\\show.exe"), {},
                   ErrorNumber::InvalidFileFormat, "{root}/picture/ss/show.exe", "Exec format error",
                   "{root}/picture/ss"},
        FailureRow{"InterpreterMissing",
                   folderLaunch(u"\\picture\\cliptoon", u"\\picture\\cliptoon\\show.exe"), {},
                   ErrorNumber::FileNotFound, "{root}/picture/cliptoon/show.exe",
                   "No such file or directory", "{root}/picture/cliptoon"},
        FailureRow{"WindowsProgramWithoutWineOrOpener", folderLaunch(u"\\mpeg", u"\\mpeg\\setup.exe"),
                   {"gst-play-1.0"},
                   ErrorNumber::InvalidFileFormat, "{root}/MPEG/SETUP.EXE", "wine is not installed",
                   "{root}/MPEG"},
        FailureRow{"NoMediaPlayer",
                   [](ProgramLauncher& l) { l.LaunchCommand(u"mplayer.exe \\cat\\sp\\xmas.qt"); }, {},
                   ErrorNumber::FileNotFound, "mplayer.exe", "no media player found", "{root}"},
        FailureRow{"JokesFolderMissing",
                   [](ProgramLauncher& l) {
                       l.LaunchWithCurrentDirectory(u"\\jokes2", u"progman.exe ", u"\\jokes.hlp");
                   },
                   {"xdg-open"}, ErrorNumber::PathNotFound, "{root}/jokes2", "No such file",
                   "{root}"},
        FailureRow{"NoOpenerForJokes",
                   [](ProgramLauncher& l) {
                       // The folder exists, so the menu has already moved into jokes when the
                       // search for an opener fails, and the error names progman.exe rather than
                       // the help file.
                       l.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");
                   },
                   {}, ErrorNumber::FileNotFound, "progman.exe", "no opener of files found",
                   "{root}/jokes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The jokes button on a disc mounted at a path that is not plain UTF-8:
// the directory read back reaches the help file's opener byte for byte, and
// only the suffix that the menu wrote is translated.
struct OddRoot {
    const char* name;
    const char* folder;  // of the disc's root, below the temporary folder
};
void PrintTo(const OddRoot& row, std::ostream* out) { *out << row.name; }

class OddRoots : public LaunchFixture, public ::testing::WithParamInterface<OddRoot> {};

TEST_P(OddRoots, JokesReachTheHelpFileByteForByte) {
    const fs::path root = m_tree.base() / GetParam().folder;
    fs::create_directories(root / "jokes");
    { std::ofstream(root / "jokes" / "JOKES.HLP") << ""; }
    fs::current_path(root);
    install("xdg-open");
    // Built by hand because the disc here is not m_tree.root(); the drive and wine's view of the
    // disc must get the same root. The facts are read from m_bin at this point, so the install has
    // to come before.
    PosixSystem system(DiscDrive(root), readMachineFactsWithWine(m_bin.string()), nullptr,
                       e2e::currentEnvironmentEntries(),
                       std::make_shared<WineStarter>(WinePrefix(m_winePrefix),
                                                     DiscForWine{root, std::nullopt},
                                                     fs::path(DISCMENU_WINE_START_HELPER)));
    ProgramLauncher launcher(system);

    launcher.LaunchWithCurrentDirectory(u"\\jokes", u"progman.exe ", u"\\jokes.hlp");

    const auto records = m_records.awaitAny(1);
    ASSERT_EQ(records.size(), 1u);
    // Both sides hold the raw bytes of the path, so a lossy trip through UTF-16, with a
    // replacement character for a bad byte, would show as a difference. The backslash written in
    // \jokes.hlp becomes a slash, while those in the root's name stay.
    EXPECT_EQ(records[0].argv,
              (std::vector<std::string>{(m_bin / "xdg-open").string(),
                                        (root / "jokes" / "JOKES.HLP").string()}));
    EXPECT_EQ(records[0].cwd, (root / "jokes").string());
}

// The first three rows hold bytes that strict UTF-8 does not accept; the last two hold backslashes
// that belong to folder names and must not be read as separators. The second literal is split
// before b because b is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, OddRoots,
    ::testing::Values(OddRoot{"NotUtf8", "disc \xE9t\xE9 \xFF"},
                      OddRoot{"OverlongSlash", "a\xC0\xAF" "b"},
                      OddRoot{"EncodedSurrogate", "s\xED\xB2\x80"},
                      OddRoot{"BackslashInAFolderName", "back\\slash/disc"},
                      OddRoot{"BlanksAndBackslashes", " two  \\ blanks \\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchFixture, CurrentDirectoryIsTheFullPathAsTheSystemReportsIt) {
    layOutDisc(m_tree);
    PosixSystem system = this->system();
    // The folder is given relative to the disc and in the menu's letter case; what is read back is
    // absolute, with the disc's spelling.
    system.setCurrentDirectory(u"\\picture\\ads");
    EXPECT_EQ(toUtf8(system.currentDirectory()), expand("{root}/PICTURE/ADS"));
    // A lone backslash means the disc's root, not the root of the file system.
    system.setCurrentDirectory(u"\\");
    EXPECT_EQ(toUtf8(system.currentDirectory()), expand("{root}"));
}

TEST_F(LaunchFixture, CurrentDirectoryThatVanishedIsAnError) {
    m_tree.folder("gone");
    PosixSystem system = this->system();
    system.setCurrentDirectory(u"\\gone");
    // Linux lets an empty directory be removed while a process is in it; the process then has a
    // current directory without a path, and getcwd fails with ENOENT. That must surface as
    // PathNotFound, not as an empty or stale path.
    fs::remove(m_tree.root() / "gone");
    try {
        system.currentDirectory();
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PathNotFound) << error.message();
    }
}

}  // namespace
}  // namespace discmenu

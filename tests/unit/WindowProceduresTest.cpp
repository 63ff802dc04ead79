// Every click procedure of the four windows, against recording fakes: the
// exact property writes, directory changes, program starts and window
// operations, in order. One row per entry.

#include <gtest/gtest.h>

#include <set>

#include "tests/fakes/ClipSeries.h"
#include "tests/fakes/FakeWindowHost.h"
#include "app/FormRegistry.h"
#include "base/Text.h"
#include "windows/DiscPrograms.h"
#include "windows/FormTable.h"

namespace discmenu {
namespace {

using testing::FakeWindowHost;
using testing::Journal;
using testing::RecordingSystem;
using Entries = std::vector<std::string>;

// Clicks the images of the four real windows through fakes that write what happens into one shared
// journal, and compares that journal with hand-written entries. The fixture starts the program,
// opens the other three windows and clears the journal, so a test sees just the calls of its own
// click. kRows is the central table: it drives the success tests, is counted against the windows'
// images, and supplies the program list that discWindowsPrograms must match. Further tests cover
// failing steps and what one launch leaves behind for the next.
Entries operator+(Entries a, const Entries& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These five series are joined into the rows below. Initialisation within a file runs from top to
// bottom, so they must stay above kRows, whose lambda copies them.
const Entries kOpeningVideo = testing::series::ownedBy("Form1.MMControl1", testing::series::kOpeningVideo);
const Entries kGreeting = testing::series::ownedBy("Form1.MMControl1", testing::series::kGreetingSound);
const Entries kExitSound = testing::series::ownedBy("Form1.MMControl1", testing::series::kExitSound);
const Entries kCategorySound = testing::series::ownedBy("Form1.MMControl1", testing::series::kCategorySound);
const Entries kPictureMenuSound = testing::series::ownedBy("Form2.MMControl1", testing::series::kPictureMenuSound);

// A folder launch: chdir, then the program path alone, started in that folder.
Entries launchIn(const std::string& folder, const std::string& program) {
    // For "\mpeg" and "\mpeg\setup.exe" this gives "chdir \mpeg" and "start \mpeg\setup.exe [in
    // \mpeg]".
    return {"chdir " + folder, "start " + program + " [in " + folder + "]"};
}
// A command launch in the current directory, which the fixture leaves at "\".
Entries command(const std::string& commandLine) {
    return {"start " + commandLine + " [in \\]"};
}

// One image and the full journal its click must produce, from first call to last.
struct Row {
    FormId form;
    const char* control;
    Entries expected;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << formName(row.form) << "." << row.control;
}

// Built by a lambda so that the regular menus can be generated from short lists. The rows come to
// 6 for Form1, 8 for Form2, 11 for Form3 and 32 for Form4, 57 in all, and an image added to a
// window needs a row here or the count test fails.
const std::vector<Row> kRows = [] {
    std::vector<Row> rows{
        {FormId::Form1, "Image1", kExitSound + Entries{"hide Form1", "hide Form2", "hide Form3",
                                                        "hide Form4", "destroy Form1",
                                                        "destroy Form2", "destroy Form3",
                                                        "destroy Form4", "quit 0"}},
        {FormId::Form1, "Image2", kCategorySound + Entries{"show Form3"}},
        {FormId::Form1, "Image3", kCategorySound + Entries{"show Form2"}},
        {FormId::Form1, "Image4", kCategorySound + Entries{"show Form4"}},
        {FormId::Form1, "Image5", {"chdir \\jokes", "getcwd",
                                   "start progman.exe E:\\jokes\\jokes.hlp [in \\jokes]"}},
        {FormId::Form1, "Image6", launchIn("\\mpeg", "\\mpeg\\setup.exe")},
    };
    // The list goes from Image4 to Image6: Form2 has no row for an Image5.
    const std::vector<std::tuple<const char*, const char*>> pictures{
        {"Image1", "\\picture\\ads\\true"}, {"Image2", "\\picture\\ads"},
        {"Image3", "\\picture\\bl"},        {"Image4", "\\picture\\cliptoon"},
        {"Image6", "\\picture\\misc"},      {"Image7", "\\picture\\odd"},
        {"Image8", "\\picture\\ss"},        {"Image9", "\\picture\\bl\\strips"}};
    // The order is sound, launch, hide. Hiding comes last, so a launch that fails leaves the
    // window to the error path.
    for (const auto& [control, folder] : pictures) {
        rows.push_back({FormId::Form2, control,
                        kPictureMenuSound + launchIn(folder, std::string(folder) + "\\show.exe") +
                            Entries{"hide Form2"}});
    }
    const std::vector<std::tuple<const char*, const char*>> audio{
        {"Image1", "\\audio\\atca"},           {"Image2", "\\audio\\anm"},
        {"Image3", "\\audio\\parr\\com"},      {"Image4", "\\audio\\parodies\\com"},
        {"Image5", "\\audio\\misc"},           {"Image6", "\\audio\\parodies\\movies"},
        {"Image7", "\\audio\\parr\\music"},    {"Image8", "\\audio\\parodies\\misc"},
        {"Image9", "\\audio\\phone"},          {"Image10", "\\audio\\parodies\\pol"},
        {"Image11", "\\audio\\parr\\tt"}};
    // Same shape as the picture menu but with no sound before the launch, and with tandrel.exe as
    // the program in each folder.
    for (const auto& [control, folder] : audio) {
        rows.push_back({FormId::Form3, control,
                        launchIn(folder, std::string(folder) + "\\tandrel.exe") +
                            Entries{"hide Form3"}});
    }
    // The program path is written out here because its file name varies: marlquist.exe, show.exe
    // or tandrel.exe.
    const std::vector<std::tuple<const char*, const char*, const char*>> programs{
        {"Image1", "\\marlquist", "\\marlquist\\marlquist.exe"},
        {"Image2", "\\cat\\hh", "\\cat\\hh\\tandrel.exe"},
        {"Image3", "\\cat\\mp", "\\cat\\mp\\tandrel.exe"},
        {"Image4", "\\cat\\st\\sta", "\\cat\\st\\sta\\tandrel.exe"},
        {"Image5", "\\cat\\st", "\\cat\\st\\show.exe"},
        {"Image6", "\\cat\\sw", "\\cat\\sw\\tandrel.exe"},
        {"Image7", "\\cat\\xena", "\\cat\\xena\\tandrel.exe"}};
    for (const auto& [control, folder, program] : programs) {
        rows.push_back({FormId::Form4, control, launchIn(folder, program) + Entries{"hide Form4"}});
    }
    const std::vector<std::tuple<const char*, const char*>> videos{
        {"Image8", "\\cat\\sp\\xmas.qt"},        {"Image9", "\\cat\\sp\\cart.qt"},
        {"Image10", "\\cat\\mp\\video\\scratch.qt"}, {"Image11", "\\cat\\xena\\grease.qt"},
        {"Image12", "\\cat\\xena\\blooper3.qt"}, {"Image13", "\\cat\\st\\stm\\yad.qt"},
        {"Image14", "\\cat\\st\\stm\\shavers.qt"}, {"Image15", "\\cat\\st\\stm\\quorvik.qt"},
        {"Image16", "\\cat\\st\\stm\\shit.qt"},  {"Image17", "\\cat\\st\\stm\\ulbrat.qt"},
        {"Image18", "\\cat\\st\\stm\\zendor.qt"}, {"Image19", "\\cat\\st\\stm\\doors.qt"},
        {"Image20", "\\cat\\st\\stm\\fault.qt"}, {"Image21", "\\cat\\st\\stm\\goodhand.qt"},
        {"Image22", "\\cat\\st\\stm\\pilsk.qt"}, {"Image23", "\\cat\\st\\stm\\help.qt"},
        {"Image24", "\\cat\\st\\stm\\intro.qt"}, {"Image25", "\\cat\\st\\stm\\daddy.qt"},
        {"Image26", "\\cat\\st\\stm\\blooper.qt"}, {"Image27", "\\cat\\st\\stm\\bloop3.qt"},
        {"Image28", "\\cat\\st\\stm\\bloop2.qt"}, {"Image29", "\\cat\\st\\stm\\behind.qt"},
        {"Image30", "\\cat\\st\\stm\\are.qt"},   {"Image31", "\\cat\\st\\stm\\again.qt"},
        {"Image32", "\\cat\\st\\stm\\trekky1.qt"}};
    // Videos are passed as an argument to mplayer.exe. There is no folder change and no hide
    // entry, so Form4 stays open for the next choice.
    for (const auto& [control, clip] : videos) {
        rows.push_back({FormId::Form4, control, command(std::string("mplayer.exe ") + clip)});
    }
    return rows;
}();

// All four windows exist and are visible; the journal starts empty.
class WindowProcedures : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so neither the current folder nor hidden
    // windows carry over from one test to another.
    void SetUp() override {
        EXPECT_EQ(registry.start(), std::nullopt);
        // Checked in every test that uses the fixture: a change to the start-up sequence makes
        // them all report a failure here, not just one.
        EXPECT_EQ(journal.entries(), Entries{"create Form1"} + kOpeningVideo + kGreeting + Entries{"show Form1"})
            << "start-up: the opening video to its end, the greeting left playing, then Form1";
        // Image2 opens Form3, Image3 opens Form2 and Image4 opens Form4. These clicks play sounds
        // and show windows but change no folder.
        for (const char* button : {"Image2", "Image3", "Image4"}) host.click(FormId::Form1, button);
        // Drops the entries of start-up and of the three clicks, which would otherwise stand in
        // front of what each row expects.
        journal.clear();
    }

    // Members are built in the order declared and destroyed in reverse. The journal comes first
    // because the fakes are constructed from it, and the registry last because it takes the host
    // and the launcher.
    Journal journal;
    FakeWindowHost host{journal};
    RecordingSystem system{journal};
    ProgramLauncher launcher{system};
    FormRegistry registry{formDescriptions(), host, launcher, recordingControls(journal)};
};

// The parameter interface is added here and not in WindowProcedures, so the same fixture also
// serves the plain TEST_F tests.
class EveryEntry : public WindowProcedures, public ::testing::WithParamInterface<Row> {};

TEST_P(EveryEntry, MakesExactlyItsCallsInOrder) {
    const Row& row = GetParam();
    // ASSERT, because comparing the journal makes no sense when the click was not taken.
    ASSERT_TRUE(host.click(row.form, row.control));
    EXPECT_EQ(journal.entries(), row.expected);
    // An error raised inside the procedure is kept by the host, so it has to be asked for
    // separately.
    EXPECT_FALSE(host.lastError);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, EveryEntry, ::testing::ValuesIn(kRows),
                         [](const auto& info) {
                             // Gives names such as "Form3_Image8". googletest refuses duplicate
                             // names, so a form and control pair can appear just once in kRows.
                             return std::string(formName(info.param.form)) + "_" +
                                    info.param.control;
                         });

// Equal totals alone would not prove a match; the rest comes from EveryEntry, where each row's
// click must be taken and no pair may repeat. Controls of other kinds, such as text boxes, are
// left out of the count.
TEST_F(WindowProcedures, EveryImageHasItsRowAndEveryRowItsImage) {
    std::size_t images = 0;
    for (const WindowDescription* window : formDescriptions()) {
        for (const ControlDescription& control : window->controls) {
            if (control.kind != ControlKind::Image) continue;
            ++images;
            EXPECT_NE(control.click, nullptr) << control.name;
        }
    }
    EXPECT_EQ(images, kRows.size());
}

// The disc's Windows programs that the menu warms wine up for, read from the
// windows' tables, are those that the entries start: every root-relative
// "start \...\x.exe" of the rows, each once.
TEST(DiscWindowsPrograms, AreTheProgramsTheEntriesStart) {
    std::set<std::string> started;
    for (const Row& row : kRows) {
        for (const std::string& entry : row.expected) {
            // Keeps starts from the disc's root and drops "start mplayer.exe ..." and "start
            // progman.exe ...", which have no leading backslash.
            if (!entry.starts_with("start \\")) continue;
            // "start " is six characters long, so the path begins at index 6 and runs to the next
            // space. In "start \mpeg\setup.exe [in \mpeg]" that space is at 21, giving the 15
            // characters "\mpeg\setup.exe". This relies on paths without spaces.
            const std::string program = entry.substr(6, entry.find(' ', 6) - 6);
            if (program.ends_with(".exe")) started.insert(program);
        }
    }
    const std::vector<std::u16string_view> programs = discWindowsPrograms();
    std::set<std::string> listed;
    for (const std::u16string_view program : programs) listed.insert(toUtf8(program));
    EXPECT_EQ(listed, started);
    // The set has already merged repeats, so only its size against the vector's reveals a program
    // named twice.
    EXPECT_EQ(listed.size(), programs.size()) << "a program is listed twice";
}

// Failure rows: the steps before the failing one have run, none after it.
struct FailureRow {
    FormId form;
    const char* control;
    std::vector<std::u16string> missingFolders;
    std::vector<std::u16string> missingPrograms;
    // Ends with the failing attempt itself, since the fakes record a call before they fail it.
    Entries expectedBeforeTheBox;
};

class FailingEntry : public WindowProcedures, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(FailingEntry, StopsAtTheFailingStepAndEndsTheProgram) {
    const FailureRow& row = GetParam();
    // Set after SetUp has run, so start-up and the opening of the windows are not affected.
    system.missingFolders = row.missingFolders;
    system.missingPrograms = row.missingPrograms;
    host.click(row.form, row.control);
    const Entries& entries = journal.entries();
    // Guards the index below: at least one entry must follow the expected ones, or reading the
    // error box would go past the end.
    ASSERT_GT(entries.size(), row.expectedBeforeTheBox.size());
    EXPECT_EQ(Entries(entries.begin(), entries.begin() + std::ssize(row.expectedBeforeTheBox)),
              row.expectedBeforeTheBox);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(entries[row.expectedBeforeTheBox.size()].rfind("error box: Run-time error", 0), 0u);
    // The exit button ends with "quit 0"; an unhandled failure ends with 1.
    EXPECT_EQ(entries.back(), "quit 1");
    // Four hides come from the shutdown, one per window. If Form2's procedure carried on after a
    // failed launch, its own "hide Form2" would make five.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& e) { return e.rfind("hide Form", 0) == 0; }),
              4)
        << "no window hid itself before the end: only the end hides them all";
}

// Both kinds of failure are covered for each window. Form2's rows begin with the menu sound
// because it plays before the folder change that may fail; the others fail with no sound before
// them.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailingEntry,
    ::testing::Values(
        FailureRow{FormId::Form2, "Image2", {u"\\picture\\ads"}, {},
                   kPictureMenuSound + Entries{"chdir \\picture\\ads"}},
        FailureRow{FormId::Form2, "Image9", {}, {u"\\picture\\bl\\strips\\show.exe"},
                   kPictureMenuSound + launchIn("\\picture\\bl\\strips",
                                                "\\picture\\bl\\strips\\show.exe")},
        FailureRow{FormId::Form3, "Image1", {u"\\audio\\atca"}, {}, {"chdir \\audio\\atca"}},
        FailureRow{FormId::Form3, "Image11", {}, {u"\\audio\\parr\\tt\\tandrel.exe"},
                   launchIn("\\audio\\parr\\tt", "\\audio\\parr\\tt\\tandrel.exe")},
        FailureRow{FormId::Form4, "Image1", {u"\\marlquist"}, {}, {"chdir \\marlquist"}},
        FailureRow{FormId::Form4, "Image32", {}, {u"mplayer.exe"},
                   command("mplayer.exe \\cat\\st\\stm\\trekky1.qt")},
        FailureRow{FormId::Form1, "Image5", {u"\\jokes"}, {}, {"chdir \\jokes"}},
        FailureRow{FormId::Form1, "Image6", {}, {u"\\mpeg\\setup.exe"},
                   launchIn("\\mpeg", "\\mpeg\\setup.exe")}),
    [](const auto& info) {
        // The index is appended, as in "Form2_Image2_0", so the same entry may be listed with more
        // than one failure.
        return std::string(formName(info.param.form)) + "_" + info.param.control + "_" +
               std::to_string(info.index);
    });

// The first click makes "\audio\parodies\misc" current. The video then starts there, not in "\",
// because a command launch neither sets nor restores the folder.
TEST_F(WindowProcedures, AVideoAfterAFolderLaunchStartsInThatFolderAndLeavesItCurrent) {
    host.click(FormId::Form3, "Image8");
    journal.clear();
    host.click(FormId::Form4, "Image16");
    EXPECT_EQ(journal.entries(),
              (Entries{"start mplayer.exe \\cat\\st\\stm\\shit.qt [in \\audio\\parodies\\misc]"}));
    EXPECT_EQ(system.current, u"\\audio\\parodies\\misc");
    EXPECT_TRUE(host.window(FormId::Form4)->isVisible());
}

// Setup made all four windows visible, so a window hidden here was hidden by this one click. The
// folder also stays changed after the launch.
TEST_F(WindowProcedures, AProgramEntryHidesOnlyItsOwnWindow) {
    host.click(FormId::Form4, "Image5");
    EXPECT_FALSE(host.window(FormId::Form4)->isVisible());
    EXPECT_TRUE(host.window(FormId::Form1)->isVisible());
    EXPECT_TRUE(host.window(FormId::Form2)->isVisible());
    EXPECT_EQ(system.current, u"\\cat\\st");
}

}  // namespace
}  // namespace discmenu

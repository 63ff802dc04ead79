// Steps that fail: the menu started from a folder that is not a disc, or a
// disc with a folder or a program missing, a program that may not run, a
// Windows program with no wine to run it. Each failure shows the run-time
// error box, naming the error and the path, and once it is dismissed the
// menu ends with status 1. Nothing is started, not even by a click made
// right behind the failing one, and the failing entry's window does not
// hide: the procedure stopped at the failing step.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/menu/DiscLayout.h"
#include "tests/support/FaultLines.h"
#include "tests/support/menu/MenuSurvey.h"
#include "tests/support/menu/MenuTest.h"
#include "tests/robustness/ScratchDisc.h"
#include "tests/support/SilentStream.h"
#include "base/RuntimeError.h"

namespace discmenu::robustness {
namespace {

namespace fs = std::filesystem;
using soak::menuSurvey;
using soak::Starter;

enum class Damage {
    NotADisc,        // the menu starts in an empty folder outside any disc
    FolderRemoved,
    FolderIsAFile,   // a file stands where the folder should be
    ProgramRemoved,
    NotExecutable,   // the program's file has no execute permission
    WindowsProgram,  // the program's file begins with "MZ", and no wine is on PATH
};

struct FailingStep {
    const char* name;
    Damage damage;
    const char* menuPath;  // the folder or program that fails, as the menu names it
    ErrorNumber number;    // the error the box names
};

void PrintTo(const FailingStep& row, std::ostream* out) { *out << row.name; }

const FailingStep kFailingSteps[] = {
    {"NotADiscJokes", Damage::NotADisc, "\\jokes", ErrorNumber::PathNotFound},
    {"NotADiscSoundDriver", Damage::NotADisc, "\\mpeg", ErrorNumber::PathNotFound},
    {"NotADiscPictureEntry", Damage::NotADisc, "\\picture\\ads", ErrorNumber::PathNotFound},
    {"NotADiscMiscProgram", Damage::NotADisc, "\\cat\\hh", ErrorNumber::PathNotFound},
    {"FolderMissing", Damage::FolderRemoved, "\\picture\\bl\\strips", ErrorNumber::PathNotFound},
    {"FolderIsAFile", Damage::FolderIsAFile, "\\cat\\xena", ErrorNumber::PathNotFound},
    {"ProgramMissing", Damage::ProgramRemoved, "\\audio\\phone\\tandrel.exe", ErrorNumber::FileNotFound},
    {"ProgramNotExecutable", Damage::NotExecutable, "\\mpeg\\setup.exe", ErrorNumber::PermissionDenied},
    {"WindowsProgramWithoutWine", Damage::WindowsProgram, "\\cat\\st\\show.exe", ErrorNumber::InvalidFileFormat},
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "\picture\ads" as the tail of a real path: "/picture/ads".
std::string asTail(std::string_view menuPath) {
    std::string tail(menuPath);
    std::replace(tail.begin(), tail.end(), '\\', '/');
    return tail;
}

// The entry or button that changes to the folder, or starts the program.
const Starter& starterUsing(std::string_view menuPath) {
    for (const Starter& starter : menuSurvey().starters) {
        const std::string& line = starter.start.commandLine;
        if (starter.start.folder == menuPath || line.substr(0, line.find(' ')) == menuPath) return starter;
    }
    throw std::invalid_argument("no entry of the menu uses " + std::string(menuPath));
}

// A button of Form1 that starts a program and is not `other`.
const ControlDescription& launchButtonBesides(const ControlDescription* other) {
    for (const ControlDescription* button : menuSurvey().launchButtons)
        if (button != other) return *button;
    throw std::logic_error("Form1 has no second button that starts a program");
}

// The run-time error box: a mapped dialog window of the menu.
std::optional<e2e::WindowFacts> errorBox(pid_t menu) {
    for (e2e::WindowId window : e2e::windowsOfProcess(menu)) {
        const auto facts = e2e::windowFacts(window);
        if (!facts || !facts->mapped || facts->overrideRedirect) continue;
        const auto type = e2e::windowProperties(window, {"_NET_WM_WINDOW_TYPE"});
        const auto found = type.find("_NET_WM_WINDOW_TYPE");
        if (found != type.end() && found->second.find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos)
            return facts;
    }
    return std::nullopt;
}

// The lines of the menu's own report of a run-time error (the clips' lines,
// "discmenu: MMControl1 could not ...", may quote an error number too).
std::size_t reportsIn(std::string_view output) {
    constexpr std::string_view kReport = "discmenu: Run-time error";
    std::size_t count = output.starts_with(kReport) ? 1 : 0;
    const std::string onNewLine = std::string("\n").append(kReport);
    for (auto at = output.find(onNewLine); at != std::string_view::npos; at = output.find(onNewLine, at + 1))
        ++count;
    return count;
}

class FailingStepTest : public e2e::MenuTest, public ::testing::WithParamInterface<FailingStep> {
protected:
    // Lays out where the menu starts, broken as the row says, and returns
    // the start folder, which is the drive root.
    fs::path prepare() {
        const FailingStep& row = GetParam();
        if (row.damage == Damage::NotADisc) {
            const fs::path folder = scratch() / "not a disc";
            fs::create_directories(folder);
            expectNoDiscAbove(folder, row.menuPath);
            return folder;
        }
        m_disc = std::make_unique<ScratchDisc>(scratch() / "disc");
        const fs::path broken = m_disc->at(row.menuPath);
        switch (row.damage) {
        case Damage::NotADisc: break;
        case Damage::FolderRemoved: fs::remove_all(broken); break;
        case Damage::FolderIsAFile:
            fs::remove_all(broken);
            std::ofstream(broken) << "not a folder\n";
            break;
        case Damage::ProgramRemoved: fs::remove(broken); break;
        case Damage::NotExecutable:
            fs::permissions(broken, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::remove);
            break;
        case Damage::WindowsProgram:
            std::ofstream(broken, std::ios::binary | std::ios::trunc) << "MZ\x90" << std::string(61, '\0');
            break;
        }
        return m_disc->root();
    }

    // The menu finds its drive root by walking up to a folder with
    // autorun.inf or to a mount point; for the test to mean anything, no
    // folder on the way may hold the path's first folder either.
    static void expectNoDiscAbove(const fs::path& folder, std::string_view menuPath) {
        const std::string first = asTail(menuPath).substr(1, asTail(menuPath).find('/', 1) - 1);
        for (fs::path at = folder;; at = at.parent_path()) {
            ASSERT_FALSE(demo::testing::findIgnoringCase(at, "autorun.inf")) << "autorun.inf in " << at;
            ASSERT_FALSE(demo::testing::findIgnoringCase(at, first)) << first << " in " << at;
            if (at == at.root_path()) break;
        }
    }

    std::unique_ptr<ScratchDisc> m_disc;
};

TEST_P(FailingStepTest, EndsWithTheErrorBoxAndStatusOne) {
    const FailingStep& row = GetParam();
    const fs::path start = prepare();
    if (HasFatalFailure()) return;
    const soak::SilentStream silence(scratch() / "silence");  // waited sounds last their length, no more
    // PATH holds only the demo disc's system programs: no wine.
    launchMenu({start, e2e::demoDiscs().bin}, start, {{"PATH", e2e::demoDiscs().bin.string()}});
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    const Starter& failing = starterUsing(row.menuPath);
    if (failing.form != FormId::Form1) {
        ASSERT_TRUE(menu->openCategory(failing.form));
    }
    ASSERT_TRUE(menu->click(failing.form, e2e::centreOf(*failing.control)));
    ASSERT_TRUE(menu->click(FormId::Form1, e2e::centreOf(launchButtonBesides(failing.control))));

    std::optional<e2e::WindowFacts> box;
    ASSERT_TRUE(e2e::pollUntil([&] { return (box = errorBox(menu->process().pid())).has_value(); }))
        << "no error box; stderr: " << menu->process().standardError();
    if (failing.form != FormId::Form1) {
        const auto window = menu->form(failing.form);
        EXPECT_TRUE(window && window->mapped) << formName(failing.form) << " hid, though its entry failed";
    }
    const std::string said = menu->process().standardError();
    EXPECT_NE(said.find("Run-time error " + std::to_string(static_cast<int>(row.number)) + ": "), std::string::npos)
        << said;
    const std::string path = (m_disc ? m_disc->root().string() : std::string()) + asTail(row.menuPath);
    EXPECT_NE(lowered(said).find(lowered(path)), std::string::npos) << "the message does not name " << path << ": " << said;

    e2e::typeKeysIn(box->id, "Return");
    EXPECT_TRUE(menu->endsWithStatus(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a late start would show by now
    EXPECT_TRUE(menu->log().records().empty()) << "a program was started";
    const std::string all = menu->process().standardError();
    EXPECT_EQ(reportsIn(all), 1u) << "one failure, one report: " << all;
    EXPECT_TRUE(proc::faultLines(all).empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStepTest, ::testing::ValuesIn(kFailingSteps),
                         [](const ::testing::TestParamInfo<FailingStep>& info) { return std::string(info.param.name); });

// The disc goes away while the menu runs (the copy is deleted, as a disc is
// ejected): the next clip fails at once and its window still shows, and the
// next folder step shows the error box naming the path; the menu then ends
// with status 1, having started nothing.
class DiscRemovedTest : public e2e::MenuTest {};

TEST_F(DiscRemovedTest, TheNextClipFailsAndTheNextFolderStepShowsTheErrorBox) {
    const ScratchDisc disc(scratch() / "disc");
    const soak::SilentStream silence(scratch() / "silence");
    launchMenu({disc.root(), e2e::demoDiscs().bin}, disc.root());
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    fs::remove_all(disc.root());

    ASSERT_TRUE(menu->openCategory(FormId::Form2));  // its sound fails; the window shows
    const ControlDescription& entry = *menuSurvey().hidingEntries[formIndex(FormId::Form2)].front();
    ASSERT_TRUE(menu->click(FormId::Form2, e2e::centreOf(entry)));
    std::optional<e2e::WindowFacts> box;
    ASSERT_TRUE(e2e::pollUntil([&] { return (box = errorBox(menu->process().pid())).has_value(); }))
        << "no error box; stderr: " << menu->process().standardError();
    const auto window = menu->form(FormId::Form2);
    EXPECT_TRUE(window && window->mapped) << "Form2 hid, though its entry failed";

    const std::string said = menu->process().standardError();
    EXPECT_NE(said.find("could not open \\marlquist\\fenwo.WAV"), std::string::npos) << said;
    EXPECT_NE(said.find("could not open \\marlquist\\2.WAV"), std::string::npos) << said;
    EXPECT_NE(said.find("Run-time error 76: Path not found: " + disc.root().string() + "/"),
              std::string::npos) << said;
    e2e::typeKeysIn(box->id, "Return");
    EXPECT_TRUE(menu->endsWithStatus(1));
    EXPECT_TRUE(menu->log().records().empty()) << "a program was started";
    EXPECT_EQ(reportsIn(menu->process().standardError()), 1u);
    EXPECT_TRUE(proc::faultLines(menu->process().standardError()).empty());
}

}  // namespace
}  // namespace discmenu::robustness

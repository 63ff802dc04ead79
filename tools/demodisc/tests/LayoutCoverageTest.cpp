// The demo disc's table against the menu itself: every procedure of the four
// windows is run against a collector at the seams, and every file, folder
// and program it names must be in the table, and every row of the table must
// be named by some window. The table's disc column must spell the same path
// as its menu column, in some letter case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tests/support/menu/DiscLayout.h"
#include "app/FormContext.h"
#include "base/Text.h"
#include "windows/FormTable.h"

namespace discmenu::demo::testing {
namespace {

// What the windows reach for outside themselves, collected as the menu names it.
struct Uses {
    std::set<std::pair<std::string, std::string>> clips;  // device type, file name
    std::set<std::string> folders;
    std::set<std::string> programs;   // a root-relative path or a bare system program name
    std::set<std::string> arguments;  // the path after the program on a command line
};

class Collector final : public System, public MultimediaControl, public Forms {
public:
    explicit Collector(Uses& uses) : m_uses(uses) {}

    void setCurrentDirectory(std::u16string_view folder) override {
        m_current = toUtf8(folder);
        m_uses.folders.insert(m_current);
    }
    // The drive is left out, so a command line built from it stays root-relative.
    std::u16string currentDirectory() override { return fromUtf8(m_current); }
    void startProgram(std::u16string_view commandLine) override {
        const std::string line = toUtf8(commandLine);
        const std::size_t blank = line.find(' ');
        m_uses.programs.insert(line.substr(0, blank));
        if (blank != std::string::npos) m_uses.arguments.insert(line.substr(blank + 1));
    }

    void setNotify(bool) override {}
    void setWait(bool) override {}
    void setShareable(bool) override {}
    void setDeviceType(std::u16string_view type) override { m_deviceType = toUtf8(type); }
    void setFileName(std::u16string_view name) override {
        m_uses.clips.insert({m_deviceType, toUtf8(name)});
    }
    void setCommand(std::u16string_view) override {}

    void ShowForm(FormId) override {}
    void HideForm(FormId) override {}
    [[noreturn]] void EndProgram() override { throw ProgramEnd{}; }

private:
    Uses& m_uses;
    std::string m_current;
    std::string m_deviceType;
};

// Runs every load and click procedure of every window once.
Uses usesOfAllWindows() {
    Uses uses;
    Collector collector(uses);
    ProgramLauncher launcher(collector);
    for (const WindowDescription* window : formDescriptions()) {
        std::vector<Procedure> procedures;
        if (window->load != nullptr) procedures.push_back(window->load);
        for (const ControlDescription& control : window->controls)
            if (control.click != nullptr) procedures.push_back(control.click);
        for (const Procedure procedure : procedures) {
            FormContext context(collector, launcher, &collector);
            try {
                procedure(context);
            } catch (const ProgramEnd&) {
            }
        }
    }
    return uses;
}

const LayoutRow* rowFor(std::string_view menuPath) {
    const auto& rows = discLayout();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const LayoutRow& row) { return row.menuPath == menuPath; });
    return found == rows.end() ? nullptr : &*found;
}

std::string parentOf(const std::string& menuPath) {
    return menuPath.substr(0, menuPath.find_last_of('\\'));
}

class DiscLayoutTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_uses = usesOfAllWindows(); }
    static Uses s_uses;
};
Uses DiscLayoutTable::s_uses;

TEST_F(DiscLayoutTable, HoldsEveryClipInItsDevicesFormat) {
    ASSERT_FALSE(s_uses.clips.empty());
    for (const auto& [deviceType, fileName] : s_uses.clips) {
        const LayoutRow* row = rowFor(fileName);
        ASSERT_NE(row, nullptr) << fileName << " is played but missing from the table";
        const EntryKind expected = deviceType == "AviVideo" ? EntryKind::Avi : EntryKind::Wav;
        EXPECT_EQ(row->kind, expected) << fileName << " is played as " << deviceType;
    }
}

TEST_F(DiscLayoutTable, HoldsAFileInEveryFolderTheMenuEnters) {
    ASSERT_FALSE(s_uses.folders.empty());
    for (const std::string& folder : s_uses.folders) {
        const auto& rows = discLayout();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const LayoutRow& row) {
                                    return row.kind != EntryKind::System &&
                                           parentOf(row.menuPath) == folder;
                                }))
            << folder << " is made current but no file of the table lies in it";
    }
}

TEST_F(DiscLayoutTable, HoldsEveryProgramTheMenuStarts) {
    ASSERT_FALSE(s_uses.programs.empty());
    for (const std::string& program : s_uses.programs) {
        const LayoutRow* row = rowFor(program);
        ASSERT_NE(row, nullptr) << program << " is started but missing from the table";
        // A path of the disc is a disc program; a bare name is found on PATH.
        EXPECT_EQ(row->kind, program.starts_with('\\') ? EntryKind::Program : EntryKind::System)
            << program;
    }
}

TEST_F(DiscLayoutTable, HoldsEveryFileOnTheMenusCommandLines) {
    ASSERT_FALSE(s_uses.arguments.empty());
    for (const std::string& argument : s_uses.arguments) {
        const LayoutRow* row = rowFor(argument);
        ASSERT_NE(row, nullptr) << argument << " is passed to a program but missing from the table";
        EXPECT_TRUE(row->kind == EntryKind::Qt || row->kind == EntryKind::Help) << argument;
    }
}

TEST_F(DiscLayoutTable, HoldsNothingTheMenuDoesNotName) {
    for (const LayoutRow& row : discLayout()) {
        const bool named = s_uses.programs.contains(row.menuPath) ||
                           s_uses.arguments.contains(row.menuPath) ||
                           std::any_of(s_uses.clips.begin(), s_uses.clips.end(),
                                       [&](const auto& clip) { return clip.second == row.menuPath; });
        EXPECT_TRUE(named) << "line " << row.line << ": " << row.menuPath
                           << " is named by no window";
    }
}

// The disc column written the way the menu writes paths: "\\MARLQUIST\\1.WAV".
std::string inMenuForm(const LayoutRow& row) {
    std::string path = row.kind == EntryKind::System ? "" : "\\";
    path += row.discPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(DiscLayoutSpelling, NamesTheMenusPathInSomeLetterCase) {
    for (const LayoutRow& row : discLayout()) {
        EXPECT_TRUE(equalsIgnoringAsciiCase(inMenuForm(row), row.menuPath))
            << "line " << row.line << ": " << row.discPath << " is not " << row.menuPath;
    }
}

TEST(DiscLayoutSpelling, SpellsEachFolderOneWayAndSomeNamesInAnotherCase) {
    std::map<std::string, std::string> spellingOf;  // lower-case folder -> as on the disc
    int otherCase = 0;
    for (const LayoutRow& row : discLayout()) {
        if (row.kind == EntryKind::System) continue;
        if (inMenuForm(row) != row.menuPath) ++otherCase;
        for (std::size_t slash = row.discPath.find('/'); slash != std::string::npos;
             slash = row.discPath.find('/', slash + 1)) {
            const std::string folder = row.discPath.substr(0, slash);
            std::string key = folder;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto [entry, inserted] = spellingOf.emplace(key, folder);
            EXPECT_EQ(entry->second, folder) << "line " << row.line << " spells a folder anew";
        }
    }
    EXPECT_GT(otherCase, 0) << "the disc should show some names in another letter case";
}

}  // namespace
}  // namespace discmenu::demo::testing

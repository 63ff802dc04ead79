// make-demo-disc as a user runs it: over an earlier demo disc it makes the
// same bytes again and drops what does not belong; it leaves any other
// folder alone; a failure names the path and the reason.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodisc/tests/TestPaths.h"

namespace discmenu::demo::testing {
namespace {

using discmenu::testing::Outcome;
using discmenu::testing::ScratchFolder;
using discmenu::testing::run;

namespace fs = std::filesystem;

// Every file below root by its relative path, with its bytes.
std::map<fs::path, std::string> contentsOf(const fs::path& root) {
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        contents[fs::relative(entry.path(), root)] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

Outcome makeDisc(const fs::path& disc, const fs::path& bin, const fs::path& program = kDemoProgram) {
    return run({.argv = {kDemoDiscTool.string(), "--disc", disc.string(), "--bin", bin.string(),
                         "--program", program.string()},
                .timeLimit = std::chrono::seconds(60)});
}

class MakeDemoDisc : public ::testing::Test {
protected:
    ScratchFolder m_scratch;
    const fs::path m_disc = m_scratch.path() / "disc";
    const fs::path m_bin = m_scratch.path() / "bin";
};

TEST_F(MakeDemoDisc, RemakesAnEarlierDiscByteForByte) {
    ASSERT_TRUE(testDiscIsLaidOut());
    // An earlier demo disc: marked by the tool's autorun.inf, with a file
    // that no longer belongs.
    fs::create_directories(m_disc / "OLD");
    fs::copy_file(kTestDisc / "autorun.inf", m_disc / "autorun.inf");
    std::ofstream(m_disc / "OLD" / "STALE.TXT") << "left from an earlier layout";

    const Outcome outcome = makeDisc(m_disc, m_bin);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // The same bytes as the disc the fixture made: nothing depends on the run.
    EXPECT_TRUE(contentsOf(m_disc) == contentsOf(kTestDisc));
    EXPECT_FALSE(fs::exists(m_disc / "OLD"));
    EXPECT_TRUE(contentsOf(m_bin) == contentsOf(kTestBin));
    // Nothing of the build is left beside the disc.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_scratch.path()), fs::directory_iterator()), 2);
}

TEST_F(MakeDemoDisc, LeavesAFolderThatIsNotADemoDiscAlone) {
    fs::create_directories(m_disc);
    std::ofstream(m_disc / "letter.txt") << "mine";

    const Outcome outcome = makeDisc(m_disc, m_bin);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(m_disc.string() + ": not empty and not a demo disc"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(contentsOf(m_disc), (std::map<fs::path, std::string>{{"letter.txt", "mine"}}));
    EXPECT_FALSE(fs::exists(m_bin));
}

TEST_F(MakeDemoDisc, NamesAMissingDemoProgram) {
    const fs::path missing = m_scratch.path() / "build" / "discmenu-demo-program";
    const Outcome outcome = makeDisc(m_disc, m_bin, missing);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(missing.string() + ": no such executable"), std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(m_disc));
}

TEST_F(MakeDemoDisc, RefusesAWindowsProgramAsTheDemoProgram) {
    const fs::path windowsProgram = m_scratch.path() / "show.exe";
    std::ofstream(windowsProgram) << "MZ\x90";
    fs::permissions(windowsProgram, fs::perms::owner_all);
    const Outcome outcome = makeDisc(m_disc, m_bin, windowsProgram);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(windowsProgram.string() + ": a Windows program"), std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(m_disc));
}

}  // namespace
}  // namespace discmenu::demo::testing

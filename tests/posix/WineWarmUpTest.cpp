// When the menu warms wine up at its start, and with what: only for a prefix
// that exists, with a wine that can run one of the disc's programs, with the
// server that goes with that wine's loader.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/posix/DiscTree.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineStartCommand.h"
#include "platform/posix/wine/WineWarmUp.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

struct WarmUpRow {
    const char* name;
    bool prefixSetUp;
    std::vector<std::optional<WindowsProgramKind>> programs;  // nothing: absent from the disc
    bool warmsUp;
};
void PrintTo(const WarmUpRow& row, std::ostream* out) { *out << row.name; }

class WineWarmUpPlan : public ::testing::TestWithParam<WarmUpRow> {};

// The wine here is a 64-bit loader with no 32-bit part beside it (a copy of
// a 64-bit program), so a 32-bit program cannot run whatever the kernel.
TEST_P(WineWarmUpPlan, OnlyForAPrefixThatExistsAndAProgramWineCanRun) {
    const WarmUpRow& row = GetParam();
    testing::DiscTree tree;
    const fs::path bin = tree.base() / "bin";
    fs::create_directories(bin);
    fs::copy_file(testing::stubProgram(), bin / "wine");
    fs::copy_file(testing::stubProgram(), bin / "wineserver");
    const fs::path prefix = tree.base() / "prefix";
    if (row.prefixSetUp) fs::create_directories(prefix / "dosdevices");
    std::vector<fs::path> programs;
    for (std::size_t i = 0; i < row.programs.size(); ++i) {
        const std::string name = std::string("P").append(std::to_string(i)).append("/SHOW.EXE");
        programs.push_back(tree.root() / name);
        if (row.programs[i])
            tree.file(name, testing::windowsProgramHeader(*row.programs[i]), fs::perms(0755));
    }
    const auto warmUp = planWineWarmUp(readMachineFactsWithWine(bin.string()), WinePrefix(prefix),
                                       DiscForWine{tree.root(), std::nullopt}, programs,
                                       fs::path(DISCMENU_WINE_START_HELPER));
    ASSERT_EQ(warmUp.has_value(), row.warmsUp);
    if (warmUp) {
        EXPECT_EQ(warmUp->loader, (bin / "wine").string());
        EXPECT_EQ(warmUp->wineserver, (bin / "wineserver").string());
        EXPECT_EQ(warmUp->start.arguments.at(3), warmUp->wineserver);
        EXPECT_EQ(warmUp->start.arguments.at(4), warmUp->loader);
        const auto end = WineStartCommand::parse(warmUp->end.arguments);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->plan, winesteps::Plan::EndWarmUp);
        EXPECT_EQ(end->server, warmUp->wineserver);
        // The prefix's configuration has no mark yet: the warm-up gives the
        // disc its drive and marks it a CD-ROM drive.
        EXPECT_EQ(warmUp->start.arguments.at(5), "d:");
        EXPECT_EQ(fs::read_symlink(prefix / "dosdevices" / "d:"), tree.root());
    }
    EXPECT_EQ(fs::exists(prefix), row.prefixSetUp) << "a prefix was made";
}

using Kind = WindowsProgramKind;
INSTANTIATE_TEST_SUITE_P(
    Cases, WineWarmUpPlan,
    ::testing::Values(
        WarmUpRow{"SetUpPrefix64BitProgram", true, {Kind::Pe32Plus}, true},
        WarmUpRow{"NoPrefixYet", false, {Kind::Pe32Plus}, false},
        WarmUpRow{"Only32And16BitPrograms", true, {Kind::Pe32, Kind::Ne}, false},
        WarmUpRow{"FirstProgramsAbsentOrUnrunnable", true, {std::nullopt, Kind::Pe32, Kind::Pe32Plus}, true},
        WarmUpRow{"NoProgramOnTheDisc", true, {std::nullopt}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu

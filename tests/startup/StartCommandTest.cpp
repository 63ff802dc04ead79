// Entering the folder the command line names: a folder that cannot be
// entered is named with the system's reason, and nothing is entered.

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "tests/support/ScratchFolder.h"
#include "startup/StartCommand.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

TEST(StartFolder, AFolderThatCannotBeEnteredIsNamedWithTheReason) {
    testing::ScratchFolder scratch;
    const fs::path file = scratch.path() / "file";
    std::ofstream(file) << "x";
    const fs::path before = fs::current_path();
    for (const auto& [folder, reason] : {std::pair{scratch.path() / "missing", "No such file or directory"},
                                         std::pair{file, "Not a directory"}}) {
        const auto failure = enterStartFolder(folder.string());
        ASSERT_TRUE(failure) << folder;
        EXPECT_NE(failure->find(std::string("\"").append(folder.string()).append("\"")), std::string::npos) << *failure;
        EXPECT_NE(failure->find(reason), std::string::npos) << *failure;
        EXPECT_EQ(fs::current_path(), before);
    }
    EXPECT_EQ(enterStartFolder(scratch.path().string()), std::nullopt);
    EXPECT_EQ(fs::current_path(), scratch.path());
    fs::current_path(before);
}

}  // namespace
}  // namespace discmenu

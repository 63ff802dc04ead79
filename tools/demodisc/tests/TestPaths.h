#pragma once
// Where the tests find the tool, the demo program and the disc that the
// demodisc.make test lays out before them (CMakeLists.txt beside this file).

#include <gtest/gtest.h>

#include <filesystem>

namespace discmenu::demo::testing {

inline const std::filesystem::path kDemoDiscTool = DEMO_DISC_TOOL;
inline const std::filesystem::path kDemoProgram = DEMO_PROGRAM;
inline const std::filesystem::path kTestDisc = DEMO_DISC_TEST_DISC;
inline const std::filesystem::path kTestBin = DEMO_DISC_TEST_BIN;

inline ::testing::AssertionResult testDiscIsLaidOut() {
    if (std::filesystem::is_directory(kTestDisc) && std::filesystem::is_directory(kTestBin))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << kTestDisc << " or " << kTestBin
           << " is missing: the ctest test demodisc.make lays them out first";
}

}  // namespace discmenu::demo::testing

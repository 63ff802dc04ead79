// The one rule by which helpers and programs are found on PATH: the first
// executable regular file of that name in an absolute folder, in PATH's
// order; empty and relative entries never count, even where the current
// folder holds the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/ScratchFolder.h"
#include "platform/posix/process/SearchPath.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

struct SearchRow {
    const char* name;
    const char* path;   // "@" stands for the scratch folder
    const char* found;  // under the scratch folder; nullptr for none
};
void PrintTo(const SearchRow& row, std::ostream* out) { *out << row.name; }

class Search : public ::testing::TestWithParam<SearchRow> {
protected:
    void SetUp() override {
        for (const char* folder : {"first", "second", "plain", "named"}) fs::create_directories(scratch.path() / folder);
        for (const char* program : {"first/helper", "second/helper", "plain/helper"})
            std::ofstream(scratch.path() / program) << "#!/bin/sh\n";
        fs::permissions(scratch.path() / "first/helper", fs::perms::owner_all);
        fs::permissions(scratch.path() / "second/helper", fs::perms::owner_all);
        fs::create_directories(scratch.path() / "named/helper");
    }
    testing::ScratchFolder scratch{"discmenu-searchpath"};
};

TEST_P(Search, FindsTheFirstExecutableFileInAnAbsoluteFolder) {
    std::string path = GetParam().path;
    for (std::size_t at; (at = path.find('@')) != std::string::npos;) path.replace(at, 1, scratch.path().string());
    // The current folder holds a "helper" too: only a relative entry would reach it.
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path() / "first");
    const auto found = SearchPath(path).find("helper");
    fs::current_path(before);
    if (GetParam().found) {
        EXPECT_EQ(found, (scratch.path() / GetParam().found).string());
    } else {
        EXPECT_EQ(found, std::nullopt) << *found;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Search,
    ::testing::Values(SearchRow{"InPathOrder", "@/second:@/first", "second/helper"},
                      SearchRow{"NotExecutableIsPassedOver", "@/plain:@/first", "first/helper"},
                      SearchRow{"AFolderOfThatNameIsPassedOver", "@/named:@/second", "second/helper"},
                      SearchRow{"EmptyEntryIsNotTheCurrentFolder", ":@/plain", nullptr},
                      SearchRow{"RelativeEntryIsNotFollowed", ".:first:../first", nullptr},
                      SearchRow{"NothingOnAnEmptyPath", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu

#pragma once
// What a start record must say for a start that the model expects: the
// menu's root-relative paths turned into the files and folders of the disc
// the menu runs from, and the comparison with what the started program
// recorded about itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/menu/MenuModel.h"
#include "tests/support/StartLog.h"

namespace discmenu::e2e {

using testing::StartRecord;

struct Drive {
    std::filesystem::path root;  // the disc's root folder
    std::filesystem::path bin;   // where the system programs (mplayer.exe, progman.exe) lie
};

struct ExpectedStart {
    std::filesystem::path program;                 // the file that runs
    std::filesystem::path folder;                  // its current directory at start
    std::vector<std::filesystem::path> arguments;  // files on the disc, one each
};

// "\picture\ads\show.exe" in "\picture\ads" becomes <root>/PICTURE/ADS/SHOW.EXE
// in <root>/PICTURE/ADS; a bare program name lies in bin; an argument that
// is a root-relative path (or, for the jokes command line, a folder that
// was current joined with a Windows suffix) becomes its file on the disc.
ExpectedStart expectedStart(const ModelStart& start, const Drive& drive);

// The record names the same program, folder and argument files (the same
// files: the record holds resolved paths, the expectation the disc's own).
::testing::AssertionResult sameStart(const StartRecord& record, const ExpectedStart& expected);

}  // namespace discmenu::e2e

#pragma once
// Follows the menu's command line up to the start of the menu: answers
// --help and --version, says what is misused, and enters the folder given.
// Finding the drive from there is the drive's affair (platform/posix/drive/StartDrive.h).

#include <optional>
#include <string>

#include "startup/StartArguments.h"

namespace discmenu {

// Prints the --help or --version text (status 0), or says on stderr in one
// line what is misused or why the folder given cannot be entered
// (kMisuseStatus); else enters the folder given, if any, and returns
// nothing: the menu is to start.
std::optional<int> answerOrEnterFolder(const StartArguments& arguments);

// Makes `folder` the current directory. Nothing on success; else one line
// naming the folder and the system's reason.
std::optional<std::string> enterStartFolder(const std::string& folder);

}  // namespace discmenu

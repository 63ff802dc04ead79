#pragma once
// Turns a word of a command line that names a file on the drive into the
// real POSIX path of that file. Words that name no file on the drive are
// left to the caller unchanged.

#include <filesystem>
#include <optional>
#include <string_view>

#include "DiscDrive.h"

namespace discmenu {

// Two forms name a file on the drive:
//   - a root-relative path, beginning with a backslash ("\cat\sp\xmas.qt");
//   - a full POSIX path with backslashes in it that lies within the root,
//     as the current directory joined with a Windows suffix gives
//     ("/media/cdrom/jokes" + "\jokes.hlp"). Its "." and ".." components
//     are applied first; the part below the root is then resolved like a
//     root-relative path.
// Both come back as DiscDrive::resolve gives them, so within the root. Any
// other word (a bare name, a POSIX path without backslashes, a full path
// outside the root) gives nothing.
std::optional<std::filesystem::path> pathOnDrive(const DiscDrive& drive, std::u16string_view word);

}  // namespace discmenu

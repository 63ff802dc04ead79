#pragma once
// Turns a word of a command line that names a file on the drive into the
// real POSIX path of that file. Words that name no file on the drive are
// left to the caller unchanged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/drive/DiscDrive.h"

namespace discmenu {

// Three forms name a file on the drive:
//   - a root-relative path, beginning with a backslash ("\cat\sp\xmas.qt");
//   - the current directory as the system reports it, byte for byte,
//     followed by a Windows suffix that begins with a backslash
//     ("/media/cdrom/jokes" + "\jokes.hlp"): the directory is taken as it
//     is, whatever bytes, blanks or backslashes its names hold, and only the
//     suffix is resolved below it, like a root-relative path;
//   - a full POSIX path with backslashes in it that begins with the root,
//     byte for byte: the part below the root has its "." and ".."
//     components applied (never above the root) and is then resolved like
//     a root-relative path.
// They come back as DiscDrive::resolve gives them, within the root or the
// current directory. Any other word (a bare name, a POSIX path without
// backslashes, a full path elsewhere) gives nothing.
// currentDirectory: a full path in bytes, as getcwd gives it; empty for none.
std::optional<std::filesystem::path> pathOnDrive(const DiscDrive& drive, std::u16string_view word,
                                                 std::string_view currentDirectory = {});

}  // namespace discmenu

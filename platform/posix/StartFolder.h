#pragma once
// Where the menu starts: the folder given on its command line, or the
// current directory, and the drive found from there. With neither a folder
// given nor a disc at the current directory, the one disc among the user's
// mounted media is taken (MountedMedia.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "DiscDrive.h"
#include "MountedMedia.h"
#include "StartArguments.h"

namespace discmenu {

// Follows a command line up to the start of the menu: prints the --help or
// --version text (status 0), or says on stderr in one line what is misused
// or why the folder given cannot be entered (kMisuseStatus); else enters
// the folder given, if any, and returns nothing: the menu is to start.
std::optional<int> answerOrEnterFolder(const StartArguments& arguments);

// Makes `folder` the current directory. Nothing on success; else one line
// naming the folder and the system's reason.
std::optional<std::string> enterStartFolder(const std::string& folder);

// The drive of a menu started in `startDirectory` (DiscDrive::fromStartDirectory).
// When that drive does not hold `marker` (a root-relative file every disc
// holds) and `media` is given, the one medium of `media` that holds it is
// made the current directory and its drive is returned instead. A disc
// that cannot be entered is left alone.
DiscDrive findStartDrive(const std::filesystem::path& startDirectory, const MediaPlaces* media,
                         std::u16string_view marker);

}  // namespace discmenu

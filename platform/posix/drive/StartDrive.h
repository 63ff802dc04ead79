#pragma once
// The drive the menu starts on: the one found from the directory it starts
// in, or, with neither a folder given nor a disc there, the one disc among
// the user's mounted media (MountedMedia.h).

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/drive/MountedMedia.h"

namespace discmenu {

// The drive of a menu started in `startDirectory` (DiscDrive::fromStartDirectory).
// When that drive does not hold `marker` (a root-relative file every disc
// holds) and `media` is given, the one medium of `media` that holds it is
// made the current directory and its drive is returned instead. A disc
// that cannot be entered is left alone.
DiscDrive findStartDrive(const std::filesystem::path& startDirectory, const MediaPlaces* media,
                         std::u16string_view marker);

// Whether `drive` is a disc the menu can use: it holds `marker`, or its
// root holds an autorun.inf (a copy of a disc that lacks some of its files
// is still that disc, and its clicks report what is missing). A menu
// started in the home folder, with no disc among the media, is on none.
bool isDisc(const DiscDrive& drive, std::u16string_view marker);

}  // namespace discmenu

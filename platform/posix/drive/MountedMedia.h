#pragma once
// Finds the disc among the user's mounted media, for a menu started outside
// any disc (the desktop's application menu starts it in the home folder).
// It reads the mount table only: it mounts nothing and opens no device.

#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

namespace discmenu {

struct MediaPlaces {
    std::filesystem::path mountTable;  // in the kernel's mountinfo format
    // A mount point at one of these folders or below them is a medium.
    std::vector<std::filesystem::path> places;

    // /proc/self/mountinfo, and the places where udisks and the common
    // conventions mount removable media: /run/media/<user>, /media/<user>,
    // /media, /mnt.
    static MediaPlaces forUser(std::string_view user);
    // forUser for the login name of this process's user, from the user
    // database; `userSetting` (USER) only where the database has none.
    static MediaPlaces forCurrentUser(std::optional<std::string_view> userSetting);
};

// The mount points of a mountinfo table, in its order, as MountTable.h
// reads them.
std::vector<std::filesystem::path> mountPoints(std::istream& mountTable);

// The block device that the file system mounted at `root` comes from, where
// that is a disc's file system (iso9660 or udf) read from a device under
// /dev: /dev/sr0 for a disc in a drive, /dev/loop3 for an image that the
// desktop mounted. Nothing for a folder below a mount point, a FUSE mount of
// an image, or a table that cannot be read. Where several file systems are
// mounted at `root`, the last one, which is the one seen, counts. `root` is
// compared as written, after lexical normalisation.
std::optional<std::filesystem::path> discDeviceAt(std::istream& mountTable,
                                                  const std::filesystem::path& root);

// The one medium whose root holds `marker`, a root-relative path matched as
// DiscDrive::resolve matches names (letter case aside). Nothing when no
// medium or more than one holds it, or the table cannot be read.
std::optional<std::filesystem::path> findDiscAmongMedia(const MediaPlaces& media,
                                                        std::u16string_view marker);

}  // namespace discmenu

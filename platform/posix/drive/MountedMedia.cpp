/*
 * Picks mount points out of the mount table: the disc device behind a given root, or the one
 * medium that holds a marker file. MediaPlaces says which table to read and below which folders a
 * mount point counts as a medium; findDiscAmongMedia then treats each such point as a drive root
 * and looks for the marker there.
 */
#include "platform/posix/drive/MountedMedia.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/posix/drive/DiscDrive.h"
#include "platform/posix/drive/MountTable.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

// `path` without "." and ".." steps and without a separator at its end.
fs::path plainPath(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    // "/mnt/cd/" has no file name after its last slash, so its parent path "/mnt/cd" is taken; "/"
    // stays as it is.
    return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

}  // namespace

MediaPlaces MediaPlaces::forUser(std::string_view user) {
    MediaPlaces media{.mountTable = "/proc/self/mountinfo", .places = {}};
    if (!user.empty()) {
        media.places.push_back(fs::path("/run/media") / user);
        media.places.push_back(fs::path("/media") / user);
    }
    media.places.push_back("/media");
    media.places.push_back("/mnt");
    return media;
}

MediaPlaces MediaPlaces::forCurrentUser(std::optional<std::string_view> userSetting) {
    // The entry lies in storage that a later getpwuid call may overwrite; forUser copies the name
    // into its paths before that can happen.
    if (const passwd* entry = ::getpwuid(::getuid())) return forUser(entry->pw_name);
    return forUser(userSetting.value_or(""));
}

std::vector<fs::path> mountPoints(std::istream& mountTable) {
    std::vector<fs::path> points;
    for (MountEntry& entry : readMountTable(mountTable)) points.push_back(std::move(entry.point));
    return points;
}

std::optional<fs::path> discDeviceAt(std::istream& mountTable, const fs::path& root) {
    const fs::path wanted = plainPath(root);
    std::optional<fs::path> device;
    for (const MountEntry& entry : readMountTable(mountTable)) {
        if (plainPath(entry.point) != wanted) continue;
        const bool discFileSystem = entry.type == "iso9660" || entry.type == "udf";
        // A later mount at the same point overwrites the result, also with nothing: a tmpfs
        // mounted over a disc hides its device.
        device = discFileSystem && entry.source.starts_with("/dev/") ? std::optional<fs::path>(entry.source)
                                                                     : std::nullopt;
    }
    return device;
}

std::optional<fs::path> findDiscAmongMedia(const MediaPlaces& media, std::u16string_view marker) {
    std::ifstream table(media.mountTable);
    if (!table) return std::nullopt;
    std::vector<fs::path> discs;
    for (const fs::path& point : mountPoints(table)) {
        const bool isMedium = std::any_of(media.places.begin(), media.places.end(),
                                          [&](const fs::path& place) { return atOrBelow(point, place); });
        // A medium mounted twice at one place is listed twice: count it once.
        if (!isMedium || std::find(discs.begin(), discs.end(), point) != discs.end()) continue;
        std::error_code error;
        // The point itself is made the root, without the upward walk of fromStartDirectory, so a
        // marker in a parent folder cannot count for this medium.
        if (fs::is_regular_file(DiscDrive(point).resolve(marker), error)) discs.push_back(point);
    }
    // Two discs give nothing, just as none does, rather than a choice by table order.
    if (discs.size() != 1) return std::nullopt;
    return discs.front();
}

}  // namespace discmenu

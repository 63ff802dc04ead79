#pragma once
// The kernel's mount table, in its mountinfo format (/proc/self/mountinfo):
// for each mount, its source, mount point and file system type, with the
// kernel's octal escapes ("\040" for a blank) undone. It reads only.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace discmenu {

struct MountEntry {
    std::string source;          // a device, an image file (a FUSE reader's fsname), or a name
    std::filesystem::path point;
    std::string type;            // "iso9660", "fuse.fuseiso", ...
};

// The mounts in the table's order. Lines that are not well formed are skipped.
std::vector<MountEntry> readMountTable(std::istream& table);
// The same from a file; nothing when it cannot be read.
std::vector<MountEntry> readMountTable(const std::filesystem::path& table);

// Whether `path` is `folder` or lies below it, compared as written.
bool atOrBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace discmenu

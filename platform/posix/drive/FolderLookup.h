#pragma once
// Finds the entries of a folder that a name may mean, the way the disc's
// own file system would on Windows: letter case does not matter, and
// neither does the ISO 9660 version suffix (";1") nor the dot that an
// ISO 9660 file name without an extension ends in ("README.;1"), which
// some readers of disc images show. It does not walk paths; see
// DiscDrive::resolve for that.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

// True when a and b are equal once ASCII letters are folded to lower case.
// Other characters (bytes of UTF-8 sequences included) must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// A name as the disc wrote it, without what an ISO 9660 reader may add:
// "SHOW.EXE;1" is "SHOW.EXE", "README.;1" and "README." are "README".
// Only a version of one to five digits after the last ';' is taken off, and
// the dot only together with such a version or as the last character of a
// name that has no other dot. Other names are returned unchanged.
std::string_view withoutIsoVersion(std::string_view name);

// The names of the entries of `folder` that `name` may mean, in order of
// preference: `name` itself when an entry of exactly that name exists (of
// any type, a dangling symbolic link included), then the other entries
// equal to it ignoring ASCII case, in byte order of their names (so
// "2.WAV" before "2.Wav" before "2.wav"), then the entries that are equal
// to it ignoring case once their ISO 9660 version is taken off
// (withoutIsoVersion), in byte order. Empty when nothing matches or the
// folder cannot be read. `name` must not contain '/' or NUL.
std::vector<std::string> candidateEntries(const std::filesystem::path& folder, std::string_view name);

}  // namespace discmenu

#pragma once
// Where a help file that a link or macro names lies: beside the file
// shown, as WinHelp looked for it, found without regard to letter case (a
// disc's files are often upper case, its links not). Only the name's last
// part counts: a link cannot lead out of the shown file's folder, as a
// help file from a disc is outside input. No Qt here.
#include <filesystem>
#include <optional>
#include <string_view>

namespace help::viewer {

// `name` is the file as written ("OTHER.HLP", "sub\\other.hlp"); none
// when no such file is there.
std::optional<std::filesystem::path> siblingFile(const std::filesystem::path& shown, std::string_view name);

// The last part of a name written with / or \\ apart.
std::string_view lastPart(std::string_view name);

// Whether `name` as written ("OTHER.HLP", "sub\\other.hlp") names the file
// at `path`: by its last part, ignoring the case of ASCII letters, as a
// link or macro names the file shown or one read before. An empty name
// names no file.
bool namesFile(const std::filesystem::path& path, std::string_view name);

}  // namespace help::viewer

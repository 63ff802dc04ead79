/*
 * Matches help file names by their last part. siblingFile tries the exact spelling first and then
 * scans the folder, ignoring ASCII case.
 */
#include "help/viewer/navigation/SiblingFile.h"

#include <system_error>

#include "help/viewer/navigation/AsciiCase.h"

namespace help::viewer {

// Both slashes count on any platform; a name that ends in one gives an empty part, which the
// callers turn away.
std::string_view lastPart(std::string_view name) {
    auto slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool namesFile(const std::filesystem::path& path, std::string_view name) {
    auto wanted = lastPart(name);
    return !wanted.empty() && asciiLowered(wanted) == asciiLowered(path.filename().string());
}

std::optional<std::filesystem::path> siblingFile(const std::filesystem::path& shown, std::string_view name) {
    auto wanted = lastPart(name);
    // These two would name the folder itself or its parent.
    if (wanted.empty() || wanted == "." || wanted == "..") return std::nullopt;
    auto folder = shown.parent_path();
    // A bare file name has an empty parent path, which cannot be listed; "." stands for the
    // current folder.
    if (folder.empty()) folder = ".";
    std::error_code error;
    auto exact = folder / std::string(wanted);
    // Saves the scan, and picks the exact spelling where names differ in case alone.
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    auto key = asciiLowered(wanted);
    // With the error code, a folder that cannot be opened gives an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (asciiLowered(entry.path().filename().string()) == key && entry.is_regular_file(error)) return entry.path();
    return std::nullopt;
}

}  // namespace help::viewer

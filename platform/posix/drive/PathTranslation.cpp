#include "platform/posix/drive/PathTranslation.h"

#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/posix/drive/PathComponents.h"

namespace discmenu {

namespace {

// `below`, a path under some folder, with its "." and ".." components
// applied, as a root-relative path; nothing when it climbs above the folder.
std::optional<std::u16string> rootRelativeBelow(std::string_view below) {
    const auto components = componentsWithin(below);
    if (!components) return std::nullopt;
    std::string joined;
    for (const std::string& component : *components) (joined += '\\') += component;
    return fromUtf8(joined);
}

// The part of `bytes` after `folder` when `bytes` begins with `folder`, taken
// byte for byte, followed by a separator or the end.
std::optional<std::string_view> partBelow(std::string_view bytes, std::string_view folder) {
    if (folder.empty() || !bytes.starts_with(folder)) return std::nullopt;
    const std::string_view below = bytes.substr(folder.size());
    if (!below.empty() && !folder.ends_with('/') && below[0] != '/' && below[0] != '\\')
        return std::nullopt;
    return below;
}

}  // namespace

std::optional<std::filesystem::path> pathOnDrive(const DiscDrive& drive, std::u16string_view word,
                                                 std::string_view currentDirectory) {
    word = word.substr(0, word.find(u'\0'));
    if (word.starts_with(u'\\')) return drive.resolve(word);
    const std::string bytes = toUtf8(word);
    if (!bytes.starts_with('/') || bytes.find('\\') == std::string::npos) return std::nullopt;
    if (const auto below = partBelow(bytes, currentDirectory); below && below->starts_with('\\')) {
        if (auto relative = rootRelativeBelow(*below))
            return DiscDrive(std::filesystem::path(currentDirectory)).resolve(*relative);
        return std::nullopt;
    }
    if (const auto below = partBelow(bytes, drive.root().native())) {
        if (auto relative = rootRelativeBelow(*below)) return drive.resolve(*relative);
    }
    return std::nullopt;
}

}  // namespace discmenu

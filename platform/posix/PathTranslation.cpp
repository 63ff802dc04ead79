/*
 * Sorts words by their first character and their separators, then hands those that belong to the
 * drive to DiscDrive::resolve().
 */
#include "PathTranslation.h"

#include <string>
#include <vector>

#include "PathComponents.h"
#include "Text.h"

namespace discmenu {

namespace {

std::optional<std::filesystem::path> fullPathOnDrive(const DiscDrive& drive,
                                                     std::u16string_view word) {
    const std::vector<std::string> components = lexicalComponents(toUtf8(word));
    std::size_t matched = 0;
    // Whole components are compared, with letter case, so "/media/cdrom2\x" is not taken to lie in
    // "/media/cdrom". A ".." that climbed out of the root fails here as well.
    for (const auto& rootComponent : drive.root().relative_path()) {
        if (matched == components.size() || components[matched] != rootComponent.string())
            return std::nullopt;
        ++matched;
    }
    // A word that names the root itself leaves this empty, which resolves to the root.
    std::string below;
    for (std::size_t i = matched; i < components.size(); ++i) below += '\\' + components[i];
    return drive.resolve(fromUtf8(below));
}

}  // namespace

std::optional<std::filesystem::path> pathOnDrive(const DiscDrive& drive, std::u16string_view word) {
    // The word ends at its first NUL, if it has one.
    word = word.substr(0, word.find(u'\0'));
    if (word.starts_with(u'\\')) return drive.resolve(word);
    if (word.starts_with(u'/') && word.find(u'\\') != std::u16string_view::npos)
        return fullPathOnDrive(drive, word);
    return std::nullopt;
}

}  // namespace discmenu

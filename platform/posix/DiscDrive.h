#pragma once
// The current drive: where the menu's root-relative paths ("\picture\ads")
// lead. Linux has no drive letters, so the drive is a folder, found once at
// start-up from the directory the menu was started in: the nearest ancestor
// of it (itself included) that is a mount point or holds an autorun.inf file
// in any letter case. The drive never changes afterwards.

#include <filesystem>
#include <string_view>

namespace discmenu {

class DiscDrive {
public:
    explicit DiscDrive(std::filesystem::path root);

    // Applies the rule above to startDirectory (made absolute first).
    static DiscDrive fromStartDirectory(const std::filesystem::path& startDirectory);

    const std::filesystem::path& root() const { return m_root; }

    // Maps "\a\b\c" to <root>/a/b/c. Each component is matched exactly when
    // present, else case-insensitively (ASCII), taking the first match in byte
    // order of the names; a component that matches nothing is kept as
    // written. "." and ".." components and empty ones are dropped, so the
    // result never leads above the root.
    std::filesystem::path resolve(std::u16string_view rootRelative) const;

private:
    std::filesystem::path m_root;
};

}  // namespace discmenu

#pragma once
// The current drive: where the menu's root-relative paths ("\picture\ads")
// lead. Linux has no drive letters, so the drive is a folder, found once at
// start-up from the directory the menu was started in, and never changed.
// It does not change the current directory and starts nothing; see
// PosixSystem for that.

#include <filesystem>
#include <string_view>

namespace discmenu {

class DiscDrive {
public:
    // root is kept as its canonical absolute path (symbolic links resolved
    // as far as it exists), so that it agrees with the current directory as
    // the system reports it.
    explicit DiscDrive(const std::filesystem::path& root);

    // The root is the nearest folder, walking up from startDirectory (made
    // absolute and canonical first; the folder itself included), that holds
    // a regular file named "autorun.inf" in any letter case, or that is a
    // mount point. "/" is always a mount point, so the walk ends. The answer
    // depends only on the file tree, never on settings or on earlier calls.
    static DiscDrive fromStartDirectory(const std::filesystem::path& startDirectory);

    const std::filesystem::path& root() const { return m_root; }

    // Maps "\a\b\c" to <root>/a/b/c. Backslashes and slashes both separate
    // components; the text ends at its first NUL, as a Windows string does.
    // Empty and "." components are dropped, and ".." drops the component
    // before it but never climbs above the root (PathComponents.h), so the
    // result always lies within the root. Each component may mean several
    // entries (candidateEntries in FolderLookup.h: the exact name first, then
    // the case-insensitive matches in byte order); the first under which the
    // rest of the path exists is taken, and when the path exists under none,
    // the first. A component that matches nothing is kept as written, and so
    // is everything after it.
    std::filesystem::path resolve(std::u16string_view rootRelative) const;

private:
    std::filesystem::path m_root;
};

}  // namespace discmenu

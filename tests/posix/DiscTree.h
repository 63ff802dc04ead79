#pragma once
// A disc in a temporary folder, removed again at the end of the test: its
// root may carry a name with blanks, and files are added by root-relative
// POSIX paths. Stubs are copies of the demo disc's program, which records
// how it was started (RecordFolder.h).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/ScratchFolder.h"
#include "platform/posix/wine/WindowsProgramKind.h"

namespace discmenu::testing {

class DiscTree {
public:
    // The root is <fresh temporary folder>/<rootName>; an empty rootName
    // makes the fresh folder itself the root.
    explicit DiscTree(std::string_view rootName = "disc");
    DiscTree(const DiscTree&) = delete;
    DiscTree& operator=(const DiscTree&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // The folder that holds the root, for trees around the disc.
    const std::filesystem::path& base() const { return m_base.path(); }

    std::filesystem::path folder(std::string_view relative) const;
    std::filesystem::path file(std::string_view relative, std::string_view content,
                               std::filesystem::perms perms = std::filesystem::perms(0644)) const;
    // A copy of the recording stub, executable.
    std::filesystem::path stub(std::string_view relative) const;

private:
    ScratchFolder m_base{"discmenu-disc"};
    std::filesystem::path m_root;
};

// Restores the process's current directory when it ends, for tests that
// change it.
class SavedDirectory {
public:
    SavedDirectory() : m_path(std::filesystem::current_path()) {}
    ~SavedDirectory() { std::filesystem::current_path(m_path); }
    SavedDirectory(const SavedDirectory&) = delete;
    SavedDirectory& operator=(const SavedDirectory&) = delete;

private:
    std::filesystem::path m_path;
};

// `text` with every placeholder ("{root}") replaced by its value.
std::string expandPlaceholders(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values);

// The first bytes of a Windows program of the given kind ("MZ", and the
// new header where the kind has one), enough for the menu to judge it.
std::string windowsProgramHeader(WindowsProgramKind kind);

// The recording stand-in that the build made: the demo disc's program.
std::filesystem::path stubProgram();

}  // namespace discmenu::testing

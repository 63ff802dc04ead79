#pragma once
// The demo disc's table (disc-layout.txt), read for the tests, and the
// case-insensitive lookup by which the tests find a menu path on the disc.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu::demo::testing {

enum class EntryKind { Program, System, Wav, Avi, Qt, Help };

struct LayoutRow {
    EntryKind kind;
    std::string videoCodec;          // empty for sounds and files without media
    std::string audioCodec;          // empty for files without media
    std::optional<double> seconds;   // the clip's length
    std::string menuPath;            // "\marlquist\1.WAV", or "mplayer.exe" for a system program
    std::string discPath;            // "MARLQUIST/1.WAV", relative to the disc (or --bin) folder
    int line = 0;                    // in the table, for messages
};

// For gtest's messages: the row's line and menu path.
void PrintTo(const LayoutRow& row, std::ostream* out);

// Reads the table; throws std::runtime_error naming the file, the line and
// what is wrong with it.
std::vector<LayoutRow> readDiscLayout(const std::filesystem::path& table);

// The table of the source tree, read once.
const std::vector<LayoutRow>& discLayout();

// The rows of discLayout() that keep accepts, in table order.
std::vector<LayoutRow> rowsWhere(bool (*keep)(const LayoutRow&));

bool isMedia(EntryKind kind);

// "MARLQUIST_1_WAV": a test-name-safe form of a path.
std::string testNameFor(std::string_view path);

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Follows a path of components separated by '\' or '/' from root, matching
// each component case-insensitively (ASCII). Nothing when a component has no
// match or more than one (a disc never holds two names that differ only in
// case).
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& root,
                                                      std::string_view path);

}  // namespace discmenu::demo::testing

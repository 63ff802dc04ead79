#pragma once
// A WinHelp contents file (.cnt): the text file beside a help file that
// lists its contents as a tree. No Qt here.
//
// The lines it understands: ":Base FILE", ":Title TEXT", "N Heading" (a
// book at level N), "N Title=context[@file][>window]" (a topic),
// ":Include FILE.cnt" (another contents file's entries at that point,
// put there by expandIncludes) and ":Link FILE.hlp" (a help file whose
// keywords KLink and ALink search too). Other ":" commands (":Index",
// ":Tab") are skipped; so is any line that fits none of these forms.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help::viewer {

struct ContentsEntry {
    int level = 1;                // 1 for the top level
    std::string title;
    std::string context;          // "" for a heading
    std::string file;             // another help file, "" for this one
    std::string window;           // a secondary window's name, "" for the main one
    bool isHeading() const { return context.empty(); }
};

struct ContentsFile {
    std::string base;             // the help file it describes, where given
    std::string title;
    std::vector<ContentsEntry> entries;  // in file order; a heading's topics follow it at a deeper level
    struct Include {
        std::size_t before;       // the index in `entries` the included entries go before
        std::string file;         // the .cnt as written
    };
    std::vector<Include> includes;  // as written, until expandIncludes puts their entries in
    std::vector<std::string> links;  // the help files of :Link, as written, in file order
};

ContentsFile parseContentsFile(std::string_view text);

// Puts the entries of each :Include'd contents file (beside `cnt`, found
// whatever its letter case) where the command stood, keeping their levels;
// their topics are named in their own help file (its :Base, else the
// included file's name with .hlp) where that is not `helpFile`. Includes
// may nest (8 deep; a file that includes itself is cut). An include that
// cannot be read is left out, and `problems` says which and why.
void expandIncludes(ContentsFile& contents, const std::filesystem::path& cnt, const std::filesystem::path& helpFile,
                    std::vector<std::string>& problems);

// The .cnt file beside `helpFile` (same name, extension matched ignoring
// letter case), if there is one.
std::optional<std::filesystem::path> findContentsFile(const std::filesystem::path& helpFile);

}  // namespace help::viewer

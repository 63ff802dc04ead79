#pragma once
// A WinHelp contents file (.cnt): the text file beside a help file that
// lists its contents as a tree. No Qt here.
//
// The lines it understands: ":Base FILE", ":Title TEXT", "N Heading" (a
// book at level N) and "N Title=context[@file][>window]" (a topic). Other
// ":" commands (":Index", ":Link", ":Include", ":Tab") name further files
// and are skipped; so is any line that fits none of these forms.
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
};

ContentsFile parseContentsFile(std::string_view text);

// The .cnt file beside `helpFile` (same name, extension matched ignoring
// letter case), if there is one.
std::optional<std::filesystem::path> findContentsFile(const std::filesystem::path& helpFile);

}  // namespace help::viewer

// :Include in a contents file: the entries of the included .cnt files,
// read from beside the one that includes them (ContentsFile.h).
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "help/viewer/contents/ContentsFile.h"
#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/navigation/SiblingFile.h"

namespace help::viewer {
namespace {

// Counts the files open at once, the outermost contents file among them, so includes can nest
// seven deep below it.
constexpr int deepestInclude = 8;

// The help file an included .cnt describes: its :Base, else its own name with .hlp.
std::string describedFile(const ContentsFile& included, const std::filesystem::path& path) {
    if (!included.base.empty()) return std::string(lastPart(included.base));
    return path.stem().string() + ".hlp";
}

// Reads one included file and, by calling itself, the files that one includes, and returns their
// entries in reading order. `open` is the chain of files being read, outermost first. A failure
// adds a line to `problems` and yields no entries, so the rest of the contents still loads.
std::vector<ContentsEntry> includedEntries(const ContentsFile::Include& include, const std::filesystem::path& beside,
                                           const std::string& helpName, std::vector<std::filesystem::path>& open,
                                           std::vector<std::string>& problems) {
    auto path = siblingFile(beside, include.file);
    if (!path) {
        problems.push_back((beside.parent_path() / include.file).string() + ": there is no such contents file to include");
        return {};
    }
    std::error_code same;
    // Only files still open are compared: a file may be included twice side by side, but not from
    // within itself. A comparison that fails through `same` counts as different.
    for (const auto& including : open)
        if (std::filesystem::equivalent(including, *path, same)) {
            problems.push_back(path->string() + ": it includes itself (the include is left out)");
            return {};
        }
    if (open.size() >= deepestInclude) {
        problems.push_back(path->string() + ": includes nest deeper than " + std::to_string(deepestInclude) + " (it is left out)");
        return {};
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no error: copying nothing marks `text` as failed, not `in`.
    if (!in.is_open() || in.bad()) {
        problems.push_back(path->string() + ": " + std::strerror(errno));
        return {};
    }
    ContentsFile included = parseContentsFile(text.str());
    open.push_back(*path);
    std::vector<ContentsEntry> entries;
    std::size_t next = 0;
    auto own = describedFile(included, *path);
    // Runs one step past the last entry, to reach includes that stand after it.
    for (std::size_t i = 0; i <= included.entries.size(); ++i) {
        for (; next < included.includes.size() && included.includes[next].before == i; ++next) {
            auto nested = includedEntries(included.includes[next], *path, helpName, open, problems);
            entries.insert(entries.end(), nested.begin(), nested.end());
        }
        if (i == included.entries.size()) break;
        ContentsEntry entry = included.entries[i];
        // The entry will sit among another file's entries, so a topic without a file of its own is
        // given the one its contents file describes.
        if (!entry.isHeading() && entry.file.empty() && asciiLowered(own) != asciiLowered(helpName)) entry.file = own;
        entries.push_back(std::move(entry));
    }
    open.pop_back();
    return entries;
}

}  // namespace

void expandIncludes(ContentsFile& contents, const std::filesystem::path& cnt, const std::filesystem::path& helpFile,
                    std::vector<std::string>& problems) {
    std::vector<std::filesystem::path> open{cnt};
    std::string helpName = helpFile.filename().string();
    // From the last include back, so that the earlier ones' places stay.
    for (auto include = contents.includes.rbegin(); include != contents.includes.rend(); ++include) {
        auto entries = includedEntries(*include, cnt, helpName, open, problems);
        // Two includes at the same place keep their order too: the later goes in first, then the
        // earlier in front of it.
        auto at = contents.entries.begin() + std::ptrdiff_t(std::min(include->before, contents.entries.size()));
        contents.entries.insert(at, entries.begin(), entries.end());
    }
    contents.includes.clear();
}

}  // namespace help::viewer

/*
 * Lists the entries of a folder that a name may mean when letter case is ignored, the exact
 * spelling first, so that a caller can try them in turn.
 */
#include "FolderLookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace discmenu {

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::vector<std::string> candidateEntries(const fs::path& folder, std::string_view name) {
    std::vector<std::string> others;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (candidate != name && equalsIgnoringAsciiCase(candidate, name))
            others.push_back(std::move(candidate));
    }
    // Sorting makes the order independent of how the file system lists the folder; the exact name
    // was kept out above so that it isn't added twice.
    std::sort(others.begin(), others.end());

    std::vector<std::string> candidates;
    struct stat status {};
    // lstat() does not follow links, so a dangling link with the exact name still counts. It also
    // finds the name in a folder that may be entered but not listed.
    if (::lstat((folder / name).c_str(), &status) == 0) candidates.emplace_back(name);
    candidates.insert(candidates.end(), others.begin(), others.end());
    return candidates;
}

}  // namespace discmenu

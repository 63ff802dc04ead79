/*
 * Matches a wanted name against the entries of one folder, ignoring ASCII case and ISO 9660
 * suffixes. candidateEntries sorts case twins and versioned names into two groups in a single
 * listing, then puts the exact name, probed separately, in front of both.
 */
#include "platform/posix/drive/FolderLookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace discmenu {

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The form with both ends also compares lengths, so a mere prefix is no match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string_view withoutIsoVersion(std::string_view name) {
    std::string_view base = name;
    const std::size_t semicolon = name.rfind(';');
    if (semicolon != std::string_view::npos) {
        const std::string_view version = name.substr(semicolon + 1);
        if (version.empty() || version.size() > 5 ||
            !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return name;
        // "A.TXT;12" is cut to "A.TXT", while "A;", "A;1x" and "A;123456" have already been
        // returned whole.
        base = name.substr(0, semicolon);
    }
    // ISO 9660 writes a separator dot even where there is no extension.
    if (base.size() > 1 && base.back() == '.' && base.find('.') == base.size() - 1)
        base.remove_suffix(1);
    return base;
}

std::vector<std::string> candidateEntries(const fs::path& folder, std::string_view name) {
    std::vector<std::string> others;
    std::vector<std::string> versioned;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (candidate == name) continue;
        if (equalsIgnoringAsciiCase(candidate, name)) {
            others.push_back(std::move(candidate));
        } else if (const std::string_view bare = withoutIsoVersion(candidate);
                   bare.size() != candidate.size() && equalsIgnoringAsciiCase(bare, name)) {
            // `bare` views the buffer of `candidate`, so it must not be read after this move.
            versioned.push_back(std::move(candidate));
        }
    }
    // A directory lists its entries in no fixed order; sorting makes the preference repeatable.
    std::sort(others.begin(), others.end());
    std::sort(versioned.begin(), versioned.end());
    others.insert(others.end(), versioned.begin(), versioned.end());

    std::vector<std::string> candidates;
    struct stat status {};
    // lstat does not follow a link, so a dangling one counts, and it also works in a folder that
    // may be entered but not listed.
    if (::lstat((folder / name).c_str(), &status) == 0) candidates.emplace_back(name);
    candidates.insert(candidates.end(), others.begin(), others.end());
    return candidates;
}

}  // namespace discmenu

/*
 * Parses mountinfo lines into source, mount point and type, and compares paths by their text. Each
 * line is split at blanks first and its fields are unescaped afterwards, so an escaped blank in a
 * path cannot split a field.
 */
#include "platform/posix/drive/MountTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace discmenu {

namespace fs = std::filesystem;

namespace {

// mountinfo writes a blank, tab, newline and backslash as \ooo in octal.
std::string unescapeOctal(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 3 < text.size() &&
                            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                                        [](char c) { return c >= '0' && c <= '7'; });
        if (escape) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            plain += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

std::vector<MountEntry> readMountTable(std::istream& table) {
    std::vector<MountEntry> entries;
    for (std::string line; std::getline(table, line);) {
        // id parent major:minor root point options [optional fields] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, point, options, word;
        if (!(fields >> id >> parent >> device >> root >> point >> options) || !point.starts_with('/')) continue;
        // The optional fields vary in number, so they are skipped up to the "-". A line that ends
        // before it leaves some other word here and is dropped below.
        while (fields >> word && word != "-") {
        }
        std::string type, source;
        if (word != "-" || !(fields >> type >> source)) continue;
        entries.push_back({unescapeOctal(source), unescapeOctal(point), type});
    }
    return entries;
}

std::vector<MountEntry> readMountTable(const fs::path& table) {
    std::ifstream in(table);
    return readMountTable(in);
}

bool atOrBelow(const fs::path& path, const fs::path& folder) {
    // Against "/media", "/media/cd" gives "cd" and "/media" itself ".", but "/media2" gives
    // "../media2" and is refused. The result is empty when only one of the paths is absolute.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace discmenu

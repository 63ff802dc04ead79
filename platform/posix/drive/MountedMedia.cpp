#include "platform/posix/drive/MountedMedia.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/posix/drive/DiscDrive.h"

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
            plain += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// `path` without "." and ".." steps and without a separator at its end.
fs::path plainPath(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

bool atOrBelow(const fs::path& path, const fs::path& place) {
    const fs::path relative = path.lexically_relative(place);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

MediaPlaces MediaPlaces::forUser(std::string_view user) {
    MediaPlaces media{.mountTable = "/proc/self/mountinfo", .places = {}};
    if (!user.empty()) {
        media.places.push_back(fs::path("/run/media") / user);
        media.places.push_back(fs::path("/media") / user);
    }
    media.places.push_back("/media");
    media.places.push_back("/mnt");
    return media;
}

MediaPlaces MediaPlaces::forCurrentUser(std::optional<std::string_view> userSetting) {
    if (const passwd* entry = ::getpwuid(::getuid())) return forUser(entry->pw_name);
    return forUser(userSetting.value_or(""));
}

std::vector<fs::path> mountPoints(std::istream& mountTable) {
    // Each line: id, parent id, major:minor, root within the file system,
    // mount point, then options and more.
    std::vector<fs::path> points;
    for (std::string line; std::getline(mountTable, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point && point.front() == '/')
            points.emplace_back(unescapeOctal(point));
    }
    return points;
}

std::optional<fs::path> discDeviceAt(std::istream& mountTable, const fs::path& root) {
    // After the mount point come options, optional fields, a lone "-", then
    // the file system's type, its source and its options.
    const fs::path wanted = plainPath(root);
    std::optional<fs::path> device;
    for (std::string line; std::getline(mountTable, line);) {
        std::istringstream fields(line);
        std::string id, parent, numbers, within, point, field;
        if (!(fields >> id >> parent >> numbers >> within >> point)) continue;
        if (plainPath(unescapeOctal(point)) != wanted) continue;
        while (fields >> field && field != "-") {
        }
        std::string type, source;
        if (!(fields >> type >> source)) continue;
        const bool discFileSystem = type == "iso9660" || type == "udf";
        const std::string from = unescapeOctal(source);
        device = discFileSystem && from.starts_with("/dev/") ? std::optional<fs::path>(from) : std::nullopt;
    }
    return device;
}

std::optional<fs::path> findDiscAmongMedia(const MediaPlaces& media, std::u16string_view marker) {
    std::ifstream table(media.mountTable);
    if (!table) return std::nullopt;
    std::vector<fs::path> discs;
    for (const fs::path& point : mountPoints(table)) {
        const bool isMedium = std::any_of(media.places.begin(), media.places.end(),
                                          [&](const fs::path& place) { return atOrBelow(point, place); });
        // A medium mounted twice at one place is listed twice: count it once.
        if (!isMedium || std::find(discs.begin(), discs.end(), point) != discs.end()) continue;
        std::error_code error;
        if (fs::is_regular_file(DiscDrive(point).resolve(marker), error)) discs.push_back(point);
    }
    if (discs.size() != 1) return std::nullopt;
    return discs.front();
}

}  // namespace discmenu

/*
 * Splits a path at slashes and backslashes and applies "." and ".." to the text alone, without
 * asking the file system: "/media/cdrom\..\x" gives "media" and "x".
 */
#include "PathComponents.h"

namespace discmenu {

std::vector<std::string> lexicalComponents(std::string_view path) {
    std::vector<std::string> components;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find_first_of("\\/", begin);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(begin, end - begin);
        begin = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            // At the top there is nothing to take away, so a surplus ".." has no effect.
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.emplace_back(component);
    }
    return components;
}

}  // namespace discmenu

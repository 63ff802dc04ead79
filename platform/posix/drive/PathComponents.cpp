/*
 * Splits path text into components without touching the file system. Both public functions share
 * one walk and differ only in whether a climb above the start is ignored or refuses the path.
 */
#include "platform/posix/drive/PathComponents.h"

namespace discmenu {

namespace {

// The walk of both: `climbed` is set when a ".." found nothing to drop.
std::vector<std::string> walk(std::string_view path, bool& climbed) {
    std::vector<std::string> components;
    std::size_t begin = 0;
    // When the last component ends at size(), `begin` becomes size() + 1 and the loop stops; an
    // empty path makes one pass and yields nothing.
    while (begin <= path.size()) {
        std::size_t end = path.find_first_of("\\/", begin);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(begin, end - begin);
        begin = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            // In "a\..\..\b" the second ".." finds nothing to drop: `climbed` is set and the walk
            // goes on to give "b".
            if (components.empty()) climbed = true;
            else components.pop_back();
            continue;
        }
        components.emplace_back(component);
    }
    return components;
}

}  // namespace

std::vector<std::string> lexicalComponents(std::string_view path) {
    bool climbed = false;
    return walk(path, climbed);
}

std::optional<std::vector<std::string>> componentsWithin(std::string_view path) {
    bool climbed = false;
    std::vector<std::string> components = walk(path, climbed);
    if (climbed) return std::nullopt;
    return components;
}

}  // namespace discmenu

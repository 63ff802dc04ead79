#pragma once
// The folders of a search path (PATH's value) and the programs found on
// them. Only absolute folders count: an empty or relative entry would lead
// into whatever folder is current (the disc's, for the menu started on a
// disc) rather than to installed programs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

class SearchPath {
public:
    // value: ':'-separated folders, as PATH.
    explicit SearchPath(std::string_view value);

    // The first regular file named `name` on the path that may be executed.
    std::optional<std::string> find(std::string_view name) const;

private:
    std::vector<std::string> m_folders;
};

}  // namespace discmenu

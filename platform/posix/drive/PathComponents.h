#pragma once
// Splits a Windows-style path into its components the way Windows makes a
// path full before it looks at a disc: purely by the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

// Backslashes and slashes both separate. Empty and "." components are
// dropped, and ".." drops the component before it but never climbs above
// the start of the path. The text must not contain NUL.
std::vector<std::string> lexicalComponents(std::string_view path);

// The same, but nothing when a ".." would climb above the start.
std::optional<std::vector<std::string>> componentsWithin(std::string_view path);

}  // namespace discmenu

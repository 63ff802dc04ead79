#pragma once
// The plain text of a topic's blocks, as --text writes it and the search
// index reads it. No Qt here.
//
// A paragraph is one line (its line breaks are kept, its tabs stay tabs);
// a table's row is one line with its cells apart by tabs; a picture is
// left out. Pictures and formatting are the window's business.
#include <string>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

std::string paragraphText(const Paragraph& paragraph);
// Each paragraph, and each row of a table, ends with "\n".
std::string blocksText(const std::vector<Block>& blocks);

}  // namespace help::viewer

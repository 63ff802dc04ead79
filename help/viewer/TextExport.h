#pragma once
// --text: every topic of a help file as UTF-8 text, in file order: its
// title on a line, then its non-scrolling region and body (HelpText's
// lines), then an empty line. No Qt here.
#include <ostream>

#include "help/format/HelpDocument.h"

namespace help::viewer {

void writeText(const HelpFile& file, std::ostream& out);

}  // namespace help::viewer

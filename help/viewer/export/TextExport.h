#pragma once
// --text: every topic of a help file as UTF-8 text, in file order: its
// title on a line, then its non-scrolling region and body (HelpText's
// lines), then an empty line. No Qt here.
//
// Most files begin a topic with its title (in its non-scrolling region,
// after any empty spacing paragraphs): that line and the empty ones
// before it are left out, so the title is written once.
#include <ostream>

#include "help/format/HelpDocument.h"

namespace help::viewer {

void writeText(const HelpFile& file, std::ostream& out);

}  // namespace help::viewer

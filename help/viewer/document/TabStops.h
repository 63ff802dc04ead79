#pragma once
// Where a paragraph's tabs go, for the window and the HTML pages alike.
// No Qt here.
//
// A help file keeps each tab stop as its source (RTF) wrote it: in twips
// from the left margin, not from the paragraph's indent. Both the viewer's
// text layout and the HTML pages measure from where a line starts, so the
// stops are handed on from there. A hanging indent (a first line that
// starts left of the others) is a stop of its own where no stop comes
// before it, so that "1.<tab>text" lines its text up with the lines below.
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

// WinHelp's tabs beyond the paragraph's stops: every half inch.
constexpr int defaultTabInterval = 720;  // twips

// The stops after a line that starts `lineStart` twips from the left
// margin, as positions from that start (all > 0), in order.
std::vector<TabStop> tabStopsFrom(const ParagraphFormat& format, int lineStart);

// Where the paragraph's first line starts, and the lines after a line
// break: twips from the left margin.
inline int firstLineStart(const ParagraphFormat& format) { return format.leftIndent + format.firstLineIndent; }
inline int laterLineStart(const ParagraphFormat& format) { return format.leftIndent; }

}  // namespace help::viewer

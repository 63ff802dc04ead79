#pragma once
// One line of a paragraph for the HTML pages, its text apart at its tabs,
// laid out on the paragraph's tab stops. No Qt here.
//
// A browser knows no tab stops of a paragraph's own, only a distance
// between stops (CSS tab-size), so each tab to one of the paragraph's
// stops becomes a box: the text before a left tab fills a box that ends at
// the stop, and the text around a right tab shares a box that ends at it,
// the text after the tab against its right edge. A centre tab is laid out
// as a left one. This is exact while each piece of text fits before its
// stop, as columns do; a longer one pushes the rest on, where the old
// viewer would move to a later stop. Tabs past the paragraph's stops stay
// tabs, on the page's own stops every half inch (defaultTabInterval).
#include <string>
#include <vector>

#include "help/format/HelpDocument.h"

namespace help::viewer {

// `segments` are HTML, one more than the line's tabs; `stops` come from
// tabStopsFrom (twips from the line's start).
std::string tabbedLine(const std::vector<std::string>& segments, const std::vector<TabStop>& stops);

// Twips as CSS pixels at 96 dots per inch, to a hundredth: "26.67px".
std::string cssPixels(int twips);

}  // namespace help::viewer

/*
 * Builds the HTML of a line by walking its tabs and stops together. Text not yet written waits in
 * `current`: a left tab closes it into a box, a right tab boxes it with the segment that follows,
 * and whatever is left goes out after the loop. Box widths are differences between stops, so `at`
 * has to follow the last stop used.
 */
#include "help/viewer/export/HtmlTabs.h"

#include <cstdio>

#include "help/viewer/document/Twips.h"

namespace help::viewer {
namespace {

// text-indent is inherited: a box must not indent its text again.
std::string box(const std::string& style, int width, const std::string& inner) {
    return "<span style=\"display:" + style + ";min-width:" + cssPixels(width) + ";text-indent:0\">" + inner + "</span>";
}

}  // namespace

// Two decimals guarantee a point, so stripping zeros stops there: 1440 twips print as 96.00 and
// come out as "96px", not "9px".
std::string cssPixels(int twips) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", twips / twipsPerPixel);
    std::string pixels = text;
    while (pixels.back() == '0') pixels.pop_back();
    if (pixels.back() == '.') pixels.pop_back();
    return pixels + "px";
}

// With segments a, b, c, a left stop at 1000 and a right one at 3000, `a` fills a box of 1000
// twips, then `b` and `c` share one of 2000.
std::string tabbedLine(const std::vector<std::string>& segments, const std::vector<TabStop>& stops) {
    if (segments.empty()) return {};
    std::string html;
    std::string current = segments[0];
    int at = 0;              // twips from the line's start where `current` begins
    bool onOwnStops = true;  // false once a tab went past the paragraph's stops
    std::size_t next = 0;
    for (std::size_t tab = 1; tab < segments.size(); ++tab) {
        while (onOwnStops && next < stops.size() && stops[next].position <= at) ++next;
        if (!onOwnStops || next == stops.size()) {
            onOwnStops = false;
            html += current + "\t";
            current = segments[tab];
            continue;
        }
        const TabStop& stop = stops[next++];
        if (stop.kind == TabStop::Kind::Right) {
            html += box("inline-flex;justify-content:space-between", stop.position - at,
                        "<span>" + current + "</span><span>" + segments[tab] + "</span>");
            // The segment after a right tab is already in the box; keeping it here would write it
            // twice.
            current.clear();
        } else {
            html += box("inline-block", stop.position - at, current);
            current = segments[tab];
        }
        at = stop.position;
    }
    return html + current;
}

}  // namespace help::viewer

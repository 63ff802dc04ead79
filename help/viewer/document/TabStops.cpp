/*
 * Works out a paragraph's tab stops as distances from a line's start, adding one at a hanging
 * indent where needed.
 */
#include "help/viewer/document/TabStops.h"

#include <algorithm>

namespace help::viewer {

std::vector<TabStop> tabStopsFrom(const ParagraphFormat& format, int lineStart) {
    std::vector<TabStop> stops = format.tabs;
    std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    if (format.firstLineIndent < 0) {
        const int indent = format.leftIndent;
        // With left indent 720 and first line -360, the line starts at 360: a stop at 500 is
        // enough, otherwise one is added at 720, before the first stop beyond it to keep the
        // order.
        bool stopBefore = std::any_of(stops.begin(), stops.end(), [&](const TabStop& stop) {
            return stop.position > firstLineStart(format) && stop.position <= indent;
        });
        if (!stopBefore) {
            auto at = std::find_if(stops.begin(), stops.end(), [&](const TabStop& stop) { return stop.position > indent; });
            stops.insert(at, TabStop{TabStop::Kind::Left, indent});
        }
    }
    std::vector<TabStop> fromStart;
    for (const auto& stop : stops)
        if (stop.position > lineStart) fromStart.push_back({stop.kind, stop.position - lineStart});
    return fromStart;
}

}  // namespace help::viewer

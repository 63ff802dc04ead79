#pragma once
// The order in which the keyboard visits a window's entries, and the label
// that stands beside each, both worked out by the compiler from the window's
// control table. Every visible Image is taken; the window leaves out those
// without a click procedure, which are decoration (whether a function
// pointer is null is not a constant under every sanitizer). The order
// is the eye's: rows from top to bottom, each row from left to right. Two
// entries share a row when their heights overlap by at least half the smaller
// height; rows are gathered from the entries sorted by their tops. A label is
// a visible text box to the right of the entry (its left edge not left of the
// entry's) whose height overlaps the entry's by at least half the box's
// height; of several, the one that overlaps most.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "base/window/Descriptions.h"

namespace discmenu {

namespace keyorder {

constexpr int verticalOverlap(const ControlRect& a, const ControlRect& b) {
    const int top = a.top > b.top ? a.top : b.top;
    const int bottom = a.bottom() < b.bottom() ? a.bottom() : b.bottom();
    return bottom > top ? bottom - top : 0;
}

constexpr bool isEntry(const ControlDescription& control) {
    return control.kind == ControlKind::Image && control.visible;
}

constexpr bool sameRow(const ControlRect& a, const ControlRect& b) {
    const int smaller = a.height < b.height ? a.height : b.height;
    return 2 * verticalOverlap(a, b) >= smaller;
}

}  // namespace keyorder

// Indices into the window's control table.
struct KeyEntry {
    std::uint8_t control;
    std::int8_t label = -1;  // the text box beside the entry; -1 for none
};

template <std::size_t N>
struct KeyOrder {
    std::array<KeyEntry, N> entries{};
    std::size_t count = 0;

    constexpr std::span<const KeyEntry> span() const { return {entries.data(), count}; }
};

template <std::size_t N>
constexpr KeyOrder<N> keyOrderOf(const std::array<ControlDescription, N>& controls) {
    static_assert(N <= 127, "control indices are stored in 8 bits");
    KeyOrder<N> order;
    for (std::size_t i = 0; i < N; ++i)
        if (keyorder::isEntry(controls[i])) order.entries[order.count++].control = std::uint8_t(i);

    const auto rectOf = [&](const KeyEntry& entry) { return controls[entry.control].rect; };
    const auto sortRange = [&](std::size_t first, std::size_t last, auto before) {
        for (std::size_t i = first + 1; i < last; ++i)  // insertion sort: stable, constexpr
            for (std::size_t j = i; j > first && before(order.entries[j], order.entries[j - 1]); --j)
                std::swap(order.entries[j], order.entries[j - 1]);
    };
    sortRange(0, order.count,
              [&](const KeyEntry& a, const KeyEntry& b) { return rectOf(a).top < rectOf(b).top; });
    for (std::size_t rowStart = 0; rowStart < order.count;) {
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < order.count &&
               keyorder::sameRow(rectOf(order.entries[rowStart]), rectOf(order.entries[rowEnd])))
            ++rowEnd;
        sortRange(rowStart, rowEnd, [&](const KeyEntry& a, const KeyEntry& b) {
            return rectOf(a).left < rectOf(b).left;
        });
        rowStart = rowEnd;
    }

    for (std::size_t e = 0; e < order.count; ++e) {
        const ControlRect entry = rectOf(order.entries[e]);
        int best = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const ControlDescription& box = controls[i];
            if (box.kind != ControlKind::TextBox || !box.visible || box.rect.left < entry.left) continue;
            const int overlap = keyorder::verticalOverlap(entry, box.rect);
            if (2 * overlap >= box.rect.height && overlap > best) {
                best = overlap;
                order.entries[e].label = std::int8_t(i);
            }
        }
    }
    return order;
}

}  // namespace discmenu

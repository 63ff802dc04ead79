/*
 * Builds the tree in memory from the bottom up and turns it into bytes at the end. pack groups the
 * entries into leaves, then the same function groups each level's pages under parents until a
 * single page, the root, is left. Every page sits in one vector and its index there is the page
 * number that other pages store, so pages may only be appended, never reordered or removed. The
 * header comes first in the output but holds the root, page count and level count, which is why
 * nothing is written before the last level exists.
 */
#include "tests/help/builder/BTreeWriter.h"

#include <stdexcept>

namespace hlpbuild {
namespace {

constexpr std::size_t kLeafHeader = 8, kIndexHeader = 6;

struct Page {
    Bytes firstKey;
    Bytes body;       // the entries
    int entries = 0;
    int previous = -1, next = -1;  // leaves: neighbours; index pages: previous is the first child
    bool leaf = true;
};

// Groups items into pages: a new page starts when the next item does not
// fit or the page holds the most entries allowed.
template <typename SizeOf>
std::vector<std::vector<std::size_t>> pack(std::size_t count, std::size_t room, std::size_t most, SizeOf sizeOf) {
    // Starting with one empty group means that zero entries still give one empty leaf, so the tree
    // has a root and level.front() is valid.
    std::vector<std::vector<std::size_t>> pages(1);
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = sizeOf(i);
        if (size > room) throw std::invalid_argument("B+ tree entry larger than a page");
        const bool full = used + size > room || (most != 0 && pages.back().size() >= most);
        if (full && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += size;
    }
    return pages;
}

}  // namespace

Bytes writeBTree(const std::vector<BTreeEntry>& entries, const BTreeShape& shape, BTreeLayout* layout) {
    std::vector<Page> pages;
    std::vector<std::size_t> level;  // page numbers of the level being built

    const auto leafGroups = pack(entries.size(), shape.pageSize - kLeafHeader, shape.maxEntriesPerPage,
                                 [&](std::size_t i) { return entries[i].key.size() + entries[i].value.size(); });
    for (const auto& group : leafGroups) {
        Page page;
        for (std::size_t i : group) {
            if (page.entries == 0) page.firstKey = entries[i].key;
            page.body.insert(page.body.end(), entries[i].key.begin(), entries[i].key.end());
            page.body.insert(page.body.end(), entries[i].value.begin(), entries[i].value.end());
            ++page.entries;
        }
        level.push_back(pages.size());
        pages.push_back(std::move(page));
    }
    for (std::size_t i = 0; i < level.size(); ++i) {
        // Page numbers count from 0, so -1 marks the end of the leaf chain.
        pages[level[i]].previous = i == 0 ? -1 : static_cast<int>(level[i - 1]);
        pages[level[i]].next = i + 1 == level.size() ? -1 : static_cast<int>(level[i + 1]);
    }

    std::size_t levels = 1;
    while (level.size() > 1) {
        // The first child goes to PreviousPage; each later one is an entry.
        const auto groups = pack(level.size(), shape.pageSize - kIndexHeader, shape.maxEntriesPerPage + (shape.maxEntriesPerPage ? 1 : 0),
                                 [&](std::size_t i) { return pages[level[i]].firstKey.size() + 2; });
        std::vector<std::size_t> upper;
        for (const auto& group : groups) {
            Page page;
            page.leaf = false;
            page.firstKey = pages[level[group.front()]].firstKey;
            page.previous = static_cast<int>(level[group.front()]);
            for (std::size_t k = 1; k < group.size(); ++k) {
                // This reference points into pages, so the new page is appended only after the
                // loop, when no reference is in use.
                const Page& child = pages[level[group[k]]];
                page.body.insert(page.body.end(), child.firstKey.begin(), child.firstKey.end());
                ByteWriter(page.body).u16(static_cast<std::uint32_t>(level[group[k]]));
                ++page.entries;
            }
            upper.push_back(pages.size());
            pages.push_back(std::move(page));
        }
        level = std::move(upper);
        ++levels;
    }

    Bytes out;
    ByteWriter w(out);
    w.u16(0x293B);
    w.u16(shape.flags);
    w.u16(static_cast<std::uint32_t>(shape.pageSize));
    w.fixedText(shape.structure, 16);
    w.i16(0);  // MustBeZero
    w.i16(0);  // PageSplits
    w.i16(static_cast<int>(level.front()));
    w.i16(-1);
    w.i16(static_cast<int>(pages.size()));
    w.i16(static_cast<int>(levels));
    w.u32(static_cast<std::uint32_t>(entries.size()));
    for (const Page& page : pages) {
        const std::size_t start = out.size();
        const std::size_t header = page.leaf ? kLeafHeader : kIndexHeader;
        // The page's unused byte count, equal to the padding added below. A 2048-byte leaf with
        // 100 bytes of entries stores 2048 - 8 - 100 = 1940.
        w.u16(static_cast<std::uint32_t>(shape.pageSize - header - page.body.size()));
        w.i16(page.entries);
        w.i16(page.previous);
        // Index pages have no next field, which makes their header 6 bytes instead of 8.
        if (page.leaf) w.i16(page.next);
        w.bytes(page.body);
        w.zeros(start + shape.pageSize - out.size());
    }
    if (layout) *layout = {pages.size(), leafGroups.size(), levels, level.front(), kBTreeHeaderSize, shape.pageSize};
    return out;
}

}  // namespace hlpbuild

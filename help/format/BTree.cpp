/*
 * Hands the entries of a B+ tree to a callback, leaf by leaf. The header's figures are checked
 * against the data first, then the walk goes down the leftmost children to the first leaf and
 * follows the links from leaf to leaf until -1.
 */
#include "help/format/BTree.h"

#include <string>
#include <vector>

namespace help {

namespace {

constexpr std::uint16_t kBTreeMagic = 0x293B;
// The fields walkBTree reads or skips add up to this: 2 + 2 + 2 + 20 + 2 + 2 + 2 + 2 + 4 = 38.
constexpr std::size_t kHeaderSize = 38;
constexpr std::size_t kLeafPageHeader = 8;

struct Tree {
    Bytes pages;
    std::size_t pageSize = 0;
    std::size_t pageCount = 0;
    std::string_view what;

    Bytes page(int number, std::string_view role) const {
        if (number < 0 || static_cast<std::size_t>(number) >= pageCount) {
            throw FormatError(std::string(what) + ": B+ tree " + std::string(role) + " page " +
                              std::to_string(number) + " is outside its " + std::to_string(pageCount) + " pages");
        }
        return pages.subspan(static_cast<std::size_t>(number) * pageSize, pageSize);
    }
};

}  // namespace

void walkBTree(Bytes tree, std::string_view what, const BTreeEntryReader& readEntry) {
    ByteReader header(tree, what);
    if (header.u16() != kBTreeMagic) header.fail("not a B+ tree (its magic number is wrong)");
    header.skip(2);  // flags
    const std::uint16_t pageSize = header.u16();
    header.skip(16 + 2 + 2);  // structure, must-be-zero, page splits
    const int rootPage = header.s16();
    header.skip(2);  // must be -1
    const int totalPages = header.s16();
    const int levels = header.s16();
    header.skip(4);  // entry count: the leaves say how many they hold

    // Also keeps zero out of the division below.
    if (pageSize < kLeafPageHeader) header.fail("B+ tree page size " + std::to_string(pageSize) + " is too small");
    if (totalPages < 0) header.fail("B+ tree page count " + std::to_string(totalPages) + " is negative");
    if (levels < 0 || levels > totalPages) {
        header.fail("B+ tree has " + std::to_string(levels) + " levels in " + std::to_string(totalPages) + " pages");
    }
    // An empty tree ends here, before its root page number is used.
    if (totalPages == 0 || levels == 0) return;
    const std::size_t available = tree.size() - kHeaderSize;
    // Dividing counts whole pages only: 2500 bytes hold two pages of 1024, so a claim of three
    // fails.
    if (static_cast<std::size_t>(totalPages) > available / pageSize) {
        header.fail("B+ tree claims " + std::to_string(totalPages) + " pages of " + std::to_string(pageSize) +
                    " bytes, but holds " + std::to_string(available) + " bytes");
    }
    const Tree pages{tree.subspan(kHeaderSize), pageSize, static_cast<std::size_t>(totalPages), what};

    int number = rootPage;
    // The leaves count as a level: with three levels two index pages are read, with one the root
    // is itself a leaf.
    for (int level = 1; level < levels; ++level) {
        ByteReader index(pages.page(number, "index"), what);
        index.skip(4);  // free bytes, entry count
        number = index.s16();  // the child before the first entry: the leftmost
    }

    // Each leaf may be visited once, which bounds the walk by the page count even when damaged
    // links form a ring.
    std::vector<bool> seen(pages.pageCount, false);
    while (number != -1) {
        const Bytes leaf = pages.page(number, "leaf");
        if (seen[static_cast<std::size_t>(number)]) {
            throw FormatError(std::string(what) + ": B+ tree leaves loop back to page " + std::to_string(number));
        }
        seen[static_cast<std::size_t>(number)] = true;
        ByteReader entries(leaf, what);
        entries.skip(2);  // free bytes
        const int count = entries.s16();
        entries.skip(2);  // previous leaf
        // Read before the entries, because readEntry moves the same reader on.
        const int next = entries.s16();
        if (count < 0) entries.fail("B+ tree leaf page " + std::to_string(number) + " has a negative entry count");
        // Entry sizes are unknown here, so readEntry must consume exactly one entry per call, or
        // the next starts at the wrong byte.
        for (int i = 0; i < count; ++i) readEntry(entries);
        number = next;
    }
}

}  // namespace help

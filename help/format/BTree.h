#pragma once
// The B+ trees of a help file (its internal directory, |CONTEXT, |TTLBTREE,
// |KWBTREE, ...): a header, then fixed-size pages. The walk goes down the
// first child of each index page to the first leaf, then along the leaves'
// next-page chain. Every page number is checked against the tree's page
// count and every page is visited at most once, so a tree that loops or
// points past its end throws FormatError rather than hanging or reading
// outside the file.
#include <functional>
#include <string_view>

#include "help/format/ByteReader.h"

namespace help {

// Called once for each leaf entry, with `entry` positioned at it and
// limited to its page: it must read exactly the entry.
using BTreeEntryReader = std::function<void(ByteReader& entry)>;

// `tree` is the internal file's data (after its file header); `what` names
// it in messages.
void walkBTree(Bytes tree, std::string_view what, const BTreeEntryReader& readEntry);

}  // namespace help

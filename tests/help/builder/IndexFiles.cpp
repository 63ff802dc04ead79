/*
 * Turns maps and lists of topic positions into the bytes of a help file's lookup files. The tree
 * builders encode keys and values as raw bytes, hand the entries to writeBTree in their final
 * order and return the page layout along with the data. The two 3.0 tables are flat arrays and
 * need no tree. For keywords the order of work matters: the growing data file gives the start
 * offsets that go into the tree, and the finished tree gives the leaf counts that go into the map.
 */
#include "tests/help/builder/IndexFiles.h"

#include <algorithm>

#include "tests/help/builder/ByteWriter.h"

namespace hlpbuild {
namespace {

constexpr std::size_t kPageSize = 2048;

Bytes longBytes(std::uint32_t value) {
    Bytes out;
    ByteWriter(out).u32(value);
    return out;
}

Bytes stringBytes(const std::string& text) {
    Bytes out;
    ByteWriter(out).stringz(text);
    return out;
}

}  // namespace

TreeFile contextFile(const std::map<std::uint32_t, std::uint32_t>& hashToOffset, std::size_t entriesPerPage) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> sorted;
    for (const auto& [hash, offset] : hashToOffset) sorted.emplace_back(static_cast<std::int32_t>(hash), offset);
    // The map runs in unsigned order but the tree is ordered by signed longs, so hashes from
    // 0x80000000 up have to move to the front: 0xFFFFFFFF becomes -1 and lands before 0. The cast
    // back on writing keeps the bits.
    std::sort(sorted.begin(), sorted.end());
    std::vector<BTreeEntry> entries;
    for (const auto& [hash, offset] : sorted) entries.push_back({longBytes(static_cast<std::uint32_t>(hash)), longBytes(offset)});
    TreeFile tree;
    tree.file.name = "|CONTEXT";
    tree.file.data = writeBTree(entries, {"L4", 0x0002, kPageSize, entriesPerPage}, &tree.layout);
    return tree;
}

TreeFile titleFile(const std::map<std::uint32_t, std::string>& offsetToTitle, std::size_t entriesPerPage) {
    std::vector<BTreeEntry> entries;
    // No sort is needed here, as the map already runs in ascending unsigned order of the offsets.
    for (const auto& [offset, title] : offsetToTitle) entries.push_back({longBytes(offset), stringBytes(title)});
    TreeFile tree;
    tree.file.name = "|TTLBTREE";
    tree.file.data = writeBTree(entries, {"Lz", 0x0002, kPageSize, entriesPerPage}, &tree.layout);
    return tree;
}

InternalFile topicMapFile(std::uint32_t contentsPosition, const std::vector<std::uint32_t>& topicPositions) {
    InternalFile file{"|TOMAP", {}};
    ByteWriter w(file.data);
    w.u32(contentsPosition);
    // Starts at 1 because the contents position is entry 0. The 16 entries take 64 bytes, so the
    // first topic's position sits at byte 64.
    for (int i = 1; i < 16; ++i) w.u32(0xFFFFFFFF);
    for (std::uint32_t position : topicPositions) w.u32(position);
    return file;
}

InternalFile contextMapFile(const std::map<std::uint32_t, std::uint32_t>& mapIdToPosition) {
    InternalFile file{"|CTXOMAP", {}};
    ByteWriter w(file.data);
    w.u16(static_cast<std::uint32_t>(mapIdToPosition.size()));
    for (const auto& [id, position] : mapIdToPosition) {
        w.u32(id);
        w.u32(position);
    }
    return file;
}

KeywordFiles keywordFiles(char letter, const std::map<std::string, std::vector<std::uint32_t>>& keywordToOffsets,
                                   std::size_t entriesPerPage) {
    const std::string prefix = std::string("|") + letter;
    KeywordFiles files;
    TreeFile& tree = files.tree;
    tree.file.name = prefix + "WBTREE";
    files.data.name = prefix + "WDATA";
    files.map.name = prefix + "WMAP";
    std::vector<BTreeEntry> entries;
    ByteWriter dataWriter(files.data.data);
    for (const auto& [keyword, offsets] : keywordToOffsets) {
        BTreeEntry entry{stringBytes(keyword), {}};
        ByteWriter value(entry.value);
        value.u16(static_cast<std::uint32_t>(offsets.size()));
        // Taken before this keyword's offsets are appended, so it is the byte where they start. If
        // the first keyword has two offsets, it gets 0 and the next keyword gets 8.
        value.u32(static_cast<std::uint32_t>(files.data.data.size()));
        for (std::uint32_t offset : offsets) dataWriter.u32(offset);
        entries.push_back(std::move(entry));
    }
    const BTreeShape shape{"F24", 0x0002, kPageSize, entriesPerPage};
    tree.file.data = writeBTree(entries, shape, &tree.layout);
    // |xWMAP: the number of the first keyword on each leaf, and the leaf.
    ByteWriter mapWriter(files.map.data);
    std::size_t keywordNumber = 0;
    for (std::size_t page = 0; page < tree.layout.leafCount; ++page) {
        const std::size_t at = tree.layout.firstPageOffset + page * tree.layout.pageSize;
        mapWriter.u32(static_cast<std::uint32_t>(keywordNumber));
        mapWriter.u16(static_cast<std::uint32_t>(page));
        // Adds the leaf's entry count, read back from the page just built: leaves of 3 and 2
        // keywords give the pairs (0, 0) and (3, 1).
        keywordNumber += read16At(tree.file.data, at + 2);
    }
    return files;
}

}  // namespace hlpbuild

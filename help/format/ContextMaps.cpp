/*
 * Decodes three lookup files into plain lists of numbers, without checking that the values lead to
 * a topic. readContextFile lets walkBTree find the entries, while the other two read flat arrays
 * through a ByteReader.
 */
#include "help/format/ContextMaps.h"

#include <string>

#include "help/format/BTree.h"

namespace help {

std::vector<std::pair<std::uint32_t, std::uint32_t>> readContextFile(Bytes context) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    walkBTree(context, "|CONTEXT", [&](ByteReader& entry) {
        // Read in its own statement because the order in which function arguments are evaluated is
        // unspecified; the hash must come first.
        const std::uint32_t hash = entry.u32();
        entries.emplace_back(hash, entry.u32());
    });
    return entries;
}

std::vector<std::uint32_t> readTopicMap(Bytes tomap) {
    ByteReader reader(tomap, "|TOMAP");
    // One to three bytes left over at the end are ignored.
    std::vector<std::uint32_t> positions(tomap.size() / 4);
    for (auto& position : positions) position = reader.u32();
    return positions;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> readContextMap(Bytes ctxomap) {
    ByteReader reader(ctxomap, "|CTXOMAP");
    const std::uint16_t count = reader.u16();
    // Checked by division before reserving, at 8 bytes an entry: a file of 18 bytes has 16 after
    // the count and can hold 2.
    if (count > reader.remaining() / 8) {
        reader.fail(std::to_string(count) + " entries do not fit in its " + std::to_string(ctxomap.size()) + " bytes");
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    entries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint32_t id = reader.u32();
        entries.emplace_back(id, reader.u32());
    }
    return entries;
}

}  // namespace help

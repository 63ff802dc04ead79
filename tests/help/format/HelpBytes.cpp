/*
 * Builds WinHelp structures as byte vectors, low byte first, with every larger piece put together
 * from putU16 and putU32. Pages from leafPage go into bTree, and helpContainer wraps such a tree
 * and the named files into a whole file; system31, topicBlock and topicLink make contents for
 * those files. Sizes and offsets are worked out from the data given, while values such as the root
 * page, levels, links and expanded size are written as passed, so a caller can make them disagree
 * with the data. Nothing is checked here, and no state is kept between calls.
 */
#include "tests/help/format/HelpBytes.h"

namespace help::test {

// The casts keep the low eight bits of each shift, so 0x293B is written as 3B 29 whatever the
// host's byte order.
void putU16(ByteVector& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(ByteVector& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

// The header comes to 38 bytes, so page n starts at 38 + n * pageSize. A negative claimedPages
// writes the true number of pages; zero or more is written as it is, for a header that lies about
// the count.
ByteVector bTree(std::uint16_t pageSize, std::int16_t rootPage, std::int16_t levels, const std::vector<ByteVector>& pages,
                 std::int16_t claimedPages) {
    ByteVector out;
    putU16(out, 0x293B);
    putU16(out, 0x0002);
    putU16(out, pageSize);
    out.resize(out.size() + 16, 0);  // structure
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, static_cast<std::uint16_t>(rootPage));
    putU16(out, 0xFFFF);
    putU16(out, static_cast<std::uint16_t>(claimedPages >= 0 ? claimedPages : static_cast<std::int16_t>(pages.size())));
    putU16(out, static_cast<std::uint16_t>(levels));
    putU32(out, 0);
    for (const auto& page : pages) {
        ByteVector padded = page;
        // This also cuts a page longer than pageSize, so entries that don't fit are lost without
        // an error.
        padded.resize(pageSize, 0);
        out.insert(out.end(), padded.begin(), padded.end());
    }
    return out;
}

// Eight bytes of header come before the entries. A neighbour of -1 is written as FFFF, meaning
// none.
ByteVector leafPage(const std::vector<ByteVector>& entries, std::int16_t previous, std::int16_t next) {
    ByteVector out;
    putU16(out, 0);
    putU16(out, static_cast<std::uint16_t>(entries.size()));
    putU16(out, static_cast<std::uint16_t>(previous));
    putU16(out, static_cast<std::uint16_t>(next));
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

ByteVector helpContainer(const std::map<std::string, ByteVector>& files, const ByteVector* directory) {
    // Room for the header, which can only be filled in once the directory's offset and the total
    // size are known.
    ByteVector out(16, 0);
    std::vector<ByteVector> entries;
    // The map yields names in sorted order, which is the order the directory leaf needs for
    // lookups.
    for (const auto& [name, data] : files) {
        ByteVector entry(name.begin(), name.end());
        entry.push_back(0);
        // The offset must be taken before the file's own bytes are added. A first file of 5 bytes
        // is at 16 and takes 9 + 5, so the second is at 30.
        putU32(entry, static_cast<std::uint32_t>(out.size()));
        entries.push_back(entry);
        // The 9 is the block's own header: two 32-bit sizes and one flag byte.
        putU32(out, static_cast<std::uint32_t>(data.size() + 9));
        putU32(out, static_cast<std::uint32_t>(data.size()));
        out.push_back(0);
        out.insert(out.end(), data.begin(), data.end());
    }
    const ByteVector tree = directory ? *directory : bTree(1024, 0, 1, {leafPage(entries)});
    const auto directoryAt = static_cast<std::uint32_t>(out.size());
    putU32(out, static_cast<std::uint32_t>(tree.size() + 9));
    putU32(out, static_cast<std::uint32_t>(tree.size()));
    out.push_back(4);
    out.insert(out.end(), tree.begin(), tree.end());
    ByteVector header;
    putU32(header, 0x00035F3F);
    putU32(header, directoryAt);
    putU32(header, 0xFFFFFFFF);
    putU32(header, static_cast<std::uint32_t>(out.size()));
    // Overwrites the 16 reserved bytes in place, so the offsets already written stay right.
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}

ByteVector system31(std::uint16_t flags) {
    ByteVector out;
    putU16(out, 0x036C);
    putU16(out, 21);
    putU16(out, 1);
    putU32(out, 0);
    putU16(out, flags);
    return out;
}

ByteVector topicBlock(std::uint32_t firstLink, const ByteVector& data) {
    ByteVector out;
    putU32(out, 0xFFFFFFFF);
    putU32(out, firstLink);
    putU32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

ByteVector topicLink(std::uint8_t type, const ByteVector& linkData1, const ByteVector& linkData2,
                     std::uint32_t expandedSize, std::uint32_t next) {
    ByteVector out;
    // The 21 counts the five 32-bit fields and the type byte. With 3 bytes of linkData1 and 5 of
    // linkData2, dataLen1 is 24 and the record's size is 29.
    const auto dataLen1 = static_cast<std::uint32_t>(21 + linkData1.size());
    putU32(out, static_cast<std::uint32_t>(dataLen1 + linkData2.size()));
    putU32(out, expandedSize);
    putU32(out, 0xFFFFFFFF);
    putU32(out, next);
    putU32(out, dataLen1);
    out.push_back(type);
    out.insert(out.end(), linkData1.begin(), linkData1.end());
    out.insert(out.end(), linkData2.begin(), linkData2.end());
    return out;
}

}  // namespace help::test

/*
 * Builds the bytes of help files in memory, from the inside out. Topic records go into a topic
 * block, and blocks and settings become internal files that helpContainer joins and lists in a
 * leaf page of a B+ tree. Each function returns a new vector and shares no state. Counts, links
 * and sizes passed in are written without a check, so a test can make them disagree with the data.
 */
#include "tests/help/format/HelpBytes.h"

namespace help::test {

ByteVector bTree(std::uint16_t pageSize, std::int16_t rootPage, std::int16_t levels, const std::vector<ByteVector>& pages,
                 std::int16_t claimedPages) {
    ByteVector out;
    append16(out, 0x293B);
    append16(out, 0x0002);
    append16(out, pageSize);
    out.resize(out.size() + 16, 0);  // structure
    append16(out, 0);
    append16(out, 0);
    append16(out, static_cast<std::uint16_t>(rootPage));
    append16(out, 0xFFFF);
    // A negative claim means the true number of pages. Any other value is written as given, so one
    // page with a claim of 9 yields a header that promises pages the tree lacks.
    append16(out, static_cast<std::uint16_t>(claimedPages >= 0 ? claimedPages : static_cast<std::int16_t>(pages.size())));
    append16(out, static_cast<std::uint16_t>(levels));
    append32(out, 0);
    // The header above takes 38 bytes, so page n starts at 38 + n * pageSize.
    for (const auto& page : pages) {
        ByteVector padded = page;
        // This also cuts a page longer than pageSize. With the 1024 bytes helpContainer uses, 1016
        // remain for entries after the leaf's 8-byte header.
        padded.resize(pageSize, 0);
        out.insert(out.end(), padded.begin(), padded.end());
    }
    return out;
}

ByteVector leafPage(const std::vector<ByteVector>& entries, std::int16_t previous, std::int16_t next) {
    ByteVector out;
    append16(out, 0);
    append16(out, static_cast<std::uint16_t>(entries.size()));
    // The default -1 becomes 0xFFFF, the mark for no neighbour.
    append16(out, static_cast<std::uint16_t>(previous));
    append16(out, static_cast<std::uint16_t>(next));
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

ByteVector helpContainer(const std::map<std::string, ByteVector>& files, const ByteVector* directory) {
    // Room for the header, which is filled in last because it holds the directory's offset and the
    // total size. Reserving it now makes the offsets recorded below final.
    ByteVector out(16, 0);
    std::vector<ByteVector> entries;
    // The map hands out names in sorted order, which a B+ tree needs of its keys.
    for (const auto& [name, data] : files) {
        ByteVector entry(name.begin(), name.end());
        entry.push_back(0);
        // Taken before the file's own header is appended, so it points at that header. The first
        // file is at 16; if it holds 5 bytes, the next is at 16 + 9 + 5 = 30.
        append32(entry, static_cast<std::uint32_t>(out.size()));
        entries.push_back(entry);
        // The 9 counts the two sizes and the flag byte in front of the data.
        append32(out, static_cast<std::uint32_t>(data.size() + 9));
        append32(out, static_cast<std::uint32_t>(data.size()));
        out.push_back(0);
        out.insert(out.end(), data.begin(), data.end());
    }
    const ByteVector tree = directory ? *directory : bTree(1024, 0, 1, {leafPage(entries)});
    const auto directoryAt = static_cast<std::uint32_t>(out.size());
    append32(out, static_cast<std::uint32_t>(tree.size() + 9));
    append32(out, static_cast<std::uint32_t>(tree.size()));
    out.push_back(4);
    out.insert(out.end(), tree.begin(), tree.end());
    ByteVector header;
    append32(header, 0x00035F3F);
    append32(header, directoryAt);
    append32(header, 0xFFFFFFFF);
    append32(header, static_cast<std::uint32_t>(out.size()));
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}

ByteVector system31(std::uint16_t flags) {
    ByteVector out;
    append16(out, 0x036C);
    append16(out, 21);
    append16(out, 1);
    append32(out, 0);
    append16(out, flags);
    return out;
}

ByteVector topicBlock(std::uint32_t firstLink, const ByteVector& data) {
    ByteVector out;
    append32(out, 0xFFFFFFFF);
    append32(out, firstLink);
    append32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

ByteVector topicLink(std::uint8_t type, const ByteVector& linkData1, const ByteVector& linkData2,
                     std::uint32_t expandedSize, std::uint32_t next) {
    ByteVector out;
    // The first length includes the 21-byte record header: five 32-bit fields and the type. With 3
    // and 4 bytes of data it is 24, and the whole record is 28.
    const auto dataLen1 = static_cast<std::uint32_t>(21 + linkData1.size());
    append32(out, static_cast<std::uint32_t>(dataLen1 + linkData2.size()));
    append32(out, expandedSize);
    append32(out, 0xFFFFFFFF);
    append32(out, next);
    append32(out, dataLen1);
    out.push_back(type);
    out.insert(out.end(), linkData1.begin(), linkData1.end());
    out.insert(out.end(), linkData2.begin(), linkData2.end());
    return out;
}

}  // namespace help::test

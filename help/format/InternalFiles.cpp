/*
 * Checks the magic, finds the directory through the file header and fills a map from internal file
 * name to the bytes of its data. The directory is itself an internal file, so internalFile()
 * measures it before its tree is walked, and then measures each file the tree lists. The map holds
 * spans and copies no file data, so the buffer given to the constructor must outlive this object
 * and the spans it hands out.
 */
#include "help/format/InternalFiles.h"

#include <algorithm>
#include <cstdio>

#include "help/format/BTree.h"

namespace help {

namespace {

constexpr std::uint8_t kMagic[4] = {0x3F, 0x5F, 0x03, 0x00};
constexpr std::size_t kFileHeaderSize = 9;  // reserved space, used space, flags

std::string hexStart(Bytes file) {
    std::string text;
    for (std::size_t i = 0; i < file.size() && i < 4; ++i) {
        // Room for a space, two digits and the NUL: " 4E" fills all 4 bytes.
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", file[i]);
        text += byte;
    }
    return text;
}

}  // namespace

InternalFiles::InternalFiles(Bytes file) {
    if (file.empty()) throw FormatError("not a WinHelp file (it is empty)");
    if (file.size() < 4 || !std::equal(kMagic, kMagic + 4, file.begin())) {
        throw FormatError("not a WinHelp file (it starts with " + hexStart(file) + ", a WinHelp file with 3F 5F 03 00)");
    }
    ByteReader header(file, "the file header");
    header.skip(4);
    const std::uint32_t directory = header.u32();
    header.skip(4);  // the free list: unused space, of no interest to a reader
    header.skip(4);  // the file's size as written: a cut file shows as internal files past its end
    const Bytes tree = internalFile(file, directory, "the internal directory");
    walkBTree(tree, "the internal directory", [&](ByteReader& entry) {
        std::string name = entry.stringz();
        const std::uint32_t offset = entry.u32();
        // The name goes into messages here, so it may be moved from only afterwards. If two
        // entries share a name, emplace() keeps the first.
        const Bytes data = internalFile(file, offset, name);
        m_files.emplace(std::move(name), data);
    });
}

Bytes InternalFiles::internalFile(Bytes file, std::uint32_t offset, std::string_view name) const {
    // The first test keeps the subtraction from wrapping. In a 100-byte file, offset 91 is the
    // last that leaves room for the 9-byte header.
    if (offset > file.size() || file.size() - offset < kFileHeaderSize) {
        throw FormatError(std::string(name) + ": its header at offset " + std::to_string(offset) +
                          " is past the end of the file (" + std::to_string(file.size()) + " bytes; is the file cut?)");
    }
    // The used space is the second word of the header and counts the bytes after it; 0 gives an
    // empty span.
    const std::uint32_t used = readU32(file, offset + 4);
    const std::size_t start = offset + kFileHeaderSize;
    if (used > file.size() - start) {
        throw FormatError(std::string(name) + ": " + std::to_string(used) + " bytes at offset " +
                          std::to_string(start) + " run past the end of the file (" + std::to_string(file.size()) +
                          " bytes; is the file cut?)");
    }
    return file.subspan(start, used);
}

std::optional<Bytes> InternalFiles::find(const std::string& name) const {
    const auto found = m_files.find(name);
    if (found == m_files.end()) return std::nullopt;
    return found->second;
}

Bytes InternalFiles::require(const std::string& name) const {
    const auto found = find(name);
    if (!found) throw FormatError("it has no " + name + " (every help file has one)");
    return *found;
}

}  // namespace help

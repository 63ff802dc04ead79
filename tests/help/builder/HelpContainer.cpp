/*
 * Lays the internal files out one after another and writes the directory and header that lead to
 * them. Offsets are known only once the files are in place, so the directory follows them and the
 * header is filled in last.
 */
#include "tests/help/builder/HelpContainer.h"

#include <algorithm>

namespace hlpbuild {
namespace {

constexpr std::uint32_t kMagic = 0x00035F3F;
constexpr std::size_t kHeaderSize = 16;

void appendFile(ByteWriter& w, const Bytes& data, std::uint8_t flags) {
    w.u32(static_cast<std::uint32_t>(data.size() + kFileHeaderSize));  // ReservedSpace, FILEHEADER included
    w.u32(static_cast<std::uint32_t>(data.size()));
    w.u8(flags);
    w.bytes(data);
}

}  // namespace

Bytes writeContainer(std::vector<InternalFile> files, std::size_t directoryEntriesPerPage, ContainerLayout& layout) {
    // The directory's tree needs its keys in ascending order, and entries are added in file order.
    std::sort(files.begin(), files.end(), [](const InternalFile& a, const InternalFile& b) { return a.name < b.name; });
    Bytes out;
    ByteWriter w(out);
    w.zeros(kHeaderSize);
    std::vector<BTreeEntry> entries;
    for (const InternalFile& file : files) {
        // Taken before appendFile, while out.size() is still where the header will go: the first
        // file has its header at 16 and its data at 25.
        PlacedFile placed{out.size(), out.size() + kFileHeaderSize, file.data.size()};
        layout.files[file.name] = placed;
        appendFile(w, file.data, 0);
        BTreeEntry entry;
        ByteWriter(entry.key).stringz(file.name);
        // The directory points at the file's header, not at its data.
        ByteWriter(entry.value).u32(static_cast<std::uint32_t>(placed.headerOffset));
        entries.push_back(std::move(entry));
    }
    const Bytes directory = writeBTree(entries, {"z4", 0x0402, 1024, directoryEntriesPerPage}, &layout.directory);
    const std::size_t directoryStart = out.size();
    layout.files[""] = {directoryStart, directoryStart + kFileHeaderSize, directory.size()};
    appendFile(w, directory, 4);
    put32At(out, 0, kMagic);
    put32At(out, 4, static_cast<std::uint32_t>(directoryStart));
    put32At(out, 8, 0xFFFFFFFF);  // no free list
    put32At(out, 12, static_cast<std::uint32_t>(out.size()));
    return out;
}

}  // namespace hlpbuild

/*
 * Makes damaged copies of a built file by overwriting a few bytes or cutting it short; the
 * BuiltFile itself is never changed. The small helpers turn an internal file's name or a tree's
 * page number into a position in the bytes, using the layout recorded by the builder. Each
 * function then patches a field at a fixed distance from there. A file of the wrong kind for the
 * damage makes most of them throw, so that a test cannot go on with an undamaged copy.
 */
#include "tests/help/builder/Damage.h"

#include <stdexcept>

#include "tests/help/builder/TopicBlocks.h"

namespace hlpbuild {
namespace {

// Throws for an unknown name instead of dereferencing end(). The reference points into the layout
// of file and lives only as long as it does.
const PlacedFile& placed(const BuiltFile& file, const std::string& name) {
    const auto found = file.layout.container.files.find(name);
    if (found == file.layout.container.files.end()) throw std::invalid_argument("the built file has no " + name);
    return found->second;
}

const BTreeLayout& treeLayout(const BuiltFile& file, const std::string& tree) {
    if (tree.empty()) return file.layout.container.directory;
    const auto found = file.layout.trees.find(tree);
    if (found == file.layout.trees.end()) throw std::invalid_argument("the built file has no B+ tree " + tree);
    return found->second;
}

// Where a tree's header and pages start.
std::size_t treeStart(const BuiltFile& file, const std::string& tree) { return placed(file, tree).dataOffset; }

// Pages are counted from 0 and lie one after another behind the header: with 1024-byte pages, page
// 2 starts 2048 bytes after the first. For the directory, placed() is asked for the empty name, so
// the container must list it too.
std::size_t pageAt(const BuiltFile& file, const std::string& tree, std::size_t page) {
    const BTreeLayout& layout = treeLayout(file, tree);
    return treeStart(file, tree) + layout.firstPageOffset + page * layout.pageSize;
}

void needUncompressedTopic(const BuiltFile& file) {
    // In LZ77 blocks the first record's bytes are not where they land.
    if (file.layout.topicLz77) throw std::invalid_argument("this damage needs an uncompressed |TOPIC");
}

// Distances from the start of the tree's header; both fields are 16 bits wide.
constexpr std::size_t kRootPageField = 26, kTotalPagesField = 30;

}  // namespace

Bytes cutTo(const BuiltFile& file, std::size_t size) {
    // A size beyond the end gives a whole copy; without std::min the iterator would run past the
    // vector.
    return Bytes(file.bytes.begin(), file.bytes.begin() + static_cast<long>(std::min(size, file.bytes.size())));
}

Bytes treePageLoops(const BuiltFile& file, const std::string& tree) {
    Bytes bytes = file.bytes;
    const BTreeLayout& layout = treeLayout(file, tree);
    const std::size_t root = pageAt(file, tree, layout.rootPage);
    // Index pages keep PreviousPage at +4; leaves keep NextPage at +6.
    put16At(bytes, root + (layout.levels > 1 ? 4 : 6), static_cast<std::uint32_t>(layout.rootPage));
    return bytes;
}

Bytes treeRootPastEnd(const BuiltFile& file, const std::string& tree) {
    Bytes bytes = file.bytes;
    // Page numbers start at 0, so pageCount itself would already be one too many.
    put16At(bytes, treeStart(file, tree) + kRootPageField, static_cast<std::uint32_t>(treeLayout(file, tree).pageCount + 40));
    return bytes;
}

Bytes treePageCountLies(const BuiltFile& file, const std::string& tree) {
    Bytes bytes = file.bytes;
    put16At(bytes, treeStart(file, tree) + kTotalPagesField, 0x7FFF);
    return bytes;
}

Bytes fileSizeHuge(const BuiltFile& file, const std::string& internalFile) {
    Bytes bytes = file.bytes;
    const std::size_t header = placed(file, internalFile).headerOffset;
    put32At(bytes, header, 0xFFFFFFFF);
    // The header begins with two 32-bit sizes, and both are overwritten so that neither
    // contradicts the other.
    put32At(bytes, header + 4, 0xFFFFFFFF);
    return bytes;
}

Bytes fileOffsetPastEnd(const BuiltFile& file, const std::string& internalFile) {
    Bytes bytes = file.bytes;
    // The entry is recognised by the offset it holds, not by its name.
    const std::uint32_t target = static_cast<std::uint32_t>(placed(file, internalFile).headerOffset);
    // The directory's leaves hold name, NUL, then the offset: find ours.
    const BTreeLayout& layout = file.layout.container.directory;
    // Relies on the leaves being the tree's first pages, numbered 0 to leafCount - 1.
    for (std::size_t page = 0; page < layout.leafCount; ++page) {
        const std::size_t start = pageAt(file, "", page);
        const std::size_t entries = read16At(bytes, start + 2);
        std::size_t at = start + 8;
        // Entries vary in length, so they are walked one by one. For "|FONT" at start + 8, the NUL
        // is at start + 13, the offset at start + 14 and the next entry at start + 18.
        for (std::size_t e = 0; e < entries; ++e) {
            while (bytes[at] != 0) ++at;
            ++at;
            if (read32At(bytes, at) == target) {
                put32At(bytes, at, static_cast<std::uint32_t>(bytes.size() + 0x10000));
                return bytes;
            }
            at += 4;
        }
    }
    // placed() has already found the file, so getting here means that layout and bytes disagree: a
    // logic error, not a bad argument.
    throw std::logic_error("directory entry not found");
}

Bytes lz77ReferenceBeforeStart(const BuiltFile& file) {
    if (!file.layout.topicLz77) throw std::invalid_argument("this damage needs an LZ77 |TOPIC");
    Bytes bytes = file.bytes;
    // The first byte after the block header holds the flags for the next eight items, lowest bit
    // first. Setting that bit turns the first item into a reference while nothing has been output
    // yet.
    bytes.at(placed(file, "|TOPIC").dataOffset + kTopicBlockHeaderSize) |= 0x01;
    return bytes;
}

Bytes topicLinkNextPastEnd(const BuiltFile& file) {
    needUncompressedTopic(file);
    Bytes bytes = file.bytes;
    put32At(bytes, placed(file, "|TOPIC").dataOffset + kTopicBlockHeaderSize + 12, 0x7FFFFFF0);
    return bytes;
}

Bytes topicTextLengthHuge(const BuiltFile& file) {
    needUncompressedTopic(file);
    Bytes bytes = file.bytes;
    put32At(bytes, placed(file, "|TOPIC").dataOffset + kTopicBlockHeaderSize + 4, 0xFFFFFFF0);
    return bytes;
}

Bytes phraseNumberOutOfRange(const BuiltFile& file, PhraseCompression phrases) {
    const std::size_t at = file.layout.firstPhraseCodeAt;
    // 0 means that the builder recorded no phrase code.
    if (at == 0) throw std::invalid_argument("this damage needs a phrase code in an uncompressed |TOPIC");
    Bytes bytes = file.bytes;
    if (phrases == PhraseCompression::Hall) {
        // The low two bits, 01, select the two-byte form and the rest, 0xFD >> 2, gives the 63.
        bytes.at(at) = 0xFD;  // a two-byte code: phrase 128 + 63 * 256 + 255
        bytes.at(at + 1) = 0xFF;
    } else {
        // (15 - 1) * 256 + 255 = 3839; half of it is 1919, and the odd remainder asks for the
        // space.
        bytes.at(at) = 0x0F;  // phrase 1919, with a space
        bytes.at(at + 1) = 0xFF;
    }
    return bytes;
}

Bytes contextOffsetPastEnd(const BuiltFile& file) {
    Bytes bytes = file.bytes;
    // The first leaf's first entry: the hash, then the offset.
    put32At(bytes, pageAt(file, "|CONTEXT", 0) + 8 + 4, 0x7FFF0000);
    return bytes;
}

Bytes phraseTextSizeHuge(const BuiltFile& file, PhraseCompression phrases) {
    Bytes bytes = file.bytes;
    if (phrases == PhraseCompression::Hall) {
        put32At(bytes, placed(file, "|PhrIndex").dataOffset + 12, 0xFFFFFFF0);  // PhrImageSize
    } else if (phrases == PhraseCompression::Phrases31Lz77) {
        put32At(bytes, placed(file, "|Phrases").dataOffset + 4, 0xFFFFFFF0);  // DecompressedSize
    } else {
        throw std::invalid_argument("this damage needs a phrase table with a size field");
    }
    return bytes;
}

Bytes phraseCountLies(const BuiltFile& file, PhraseCompression phrases) {
    Bytes bytes = file.bytes;
    // The Hall count is 32 bits wide and the older one 16. Without phrase compression the second
    // branch is taken, and placed() throws if there is no |Phrases.
    if (phrases == PhraseCompression::Hall) put32At(bytes, placed(file, "|PhrIndex").dataOffset + 4, 0x7FFFFFFF);  // NEntries
    else put16At(bytes, placed(file, "|Phrases").dataOffset, 0x7FFF);  // NumPhrases
    return bytes;
}

Bytes contentsOffsetPastEnd(const BuiltFile& file) {
    Bytes bytes = file.bytes;
    // |SYSTEM: the 12-byte header, then records of type, size and data.
    const PlacedFile& system = placed(file, "|SYSTEM");
    // The condition keeps the four bytes of type and size inside |SYSTEM before they are read.
    for (std::size_t at = system.dataOffset + 12; at + 4 <= system.dataOffset + system.size;) {
        const std::size_t size = read16At(bytes, at + 2);
        // Type 3 is the record that holds the contents topic's offset, which follows its type and
        // size.
        if (read16At(bytes, at) == 3) {
            put32At(bytes, at + 4, 0x7FFF0000);
            return bytes;
        }
        // The size counts only the data, so a record with 4 bytes of data moves on by 8.
        at += 4 + size;
    }
    throw std::invalid_argument("the built file names no contents topic");
}

}  // namespace hlpbuild

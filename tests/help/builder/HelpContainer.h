#pragma once
// The outer layer of a WinHelp file: the 16-byte header, each internal file
// behind its 9-byte FILEHEADER, and the internal directory (a B+ tree of
// 1 KB pages, names in byte order) last. There is no free list.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tests/help/builder/BTreeWriter.h"
#include "tests/help/builder/ByteWriter.h"

namespace hlpbuild {

struct InternalFile {
    std::string name;
    Bytes data;
};

struct PlacedFile {
    std::size_t headerOffset = 0;  // the FILEHEADER
    std::size_t dataOffset = 0;    // the file's first byte
    std::size_t size = 0;
};

struct ContainerLayout {
    std::map<std::string, PlacedFile> files;  // the directory included, as ""
    BTreeLayout directory;
};

constexpr std::size_t kFileHeaderSize = 9;

Bytes writeContainer(std::vector<InternalFile> files, std::size_t directoryEntriesPerPage, ContainerLayout& layout);

}  // namespace hlpbuild

#pragma once
// The container a help file is: a 16-byte header (magic 3F 5F 03 00, the
// directory's place, the free list, the file's size) and a directory, a B+
// tree of internal file names ("|SYSTEM", "|TOPIC", "|bm0", ...) and the
// offsets of their file headers. Each internal file's data is handed out as
// a span of the file's bytes, checked to lie inside them.
#include <map>
#include <optional>
#include <string>

#include "help/format/ByteReader.h"

namespace help {

class InternalFiles {
public:
    // Throws FormatError when `file` is not a WinHelp file or its
    // directory is damaged.
    explicit InternalFiles(Bytes file);

    std::optional<Bytes> find(const std::string& name) const;
    // As find(), but a missing file throws FormatError.
    Bytes require(const std::string& name) const;
    const std::map<std::string, Bytes>& all() const { return m_files; }

private:
    Bytes internalFile(Bytes file, std::uint32_t offset, std::string_view name) const;

    std::map<std::string, Bytes> m_files;
};

}  // namespace help

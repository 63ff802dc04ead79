#pragma once
// |SYSTEM: the format's version, how |TOPIC is compressed and blocked, and
// what the help project set for the whole file (title, copyright, contents
// topic, start macros, windows, language and charset).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/HelpDocument.h"

namespace help {

struct SystemInfo {
    std::uint16_t minor = 0;        // 15: WinHelp 3.0, 21: 3.1, 33: 4.0
    std::uint16_t flags = 0;
    HelpFile::Version version = HelpFile::Version::WinHelp40;
    // Raw strings in the file's code page; the caller converts them once
    // the code page is known.
    std::string title, copyright;
    std::vector<std::string> macros;
    std::optional<std::uint32_t> contentsOffset;  // a TOPICOFFSET
    std::vector<Window> windows;    // caption still in the file's code page
    std::optional<std::uint16_t> lcid;
    std::optional<std::uint16_t> charset;

    bool lz77Topics() const { return minor > 16 && (flags == 4 || flags == 8); }
    std::size_t topicBlockSize() const { return minor <= 16 || flags == 8 ? 2048 : 4096; }
};

SystemInfo readSystemFile(Bytes system);

}  // namespace help

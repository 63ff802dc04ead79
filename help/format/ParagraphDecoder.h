#pragma once
// Turns one displayable |TOPIC record (WinHelp 3.0's type 1, 3.1's text
// 0x20 and table 0x23) into blocks: its LinkData1 holds the paragraph
// formatting and the formatting commands (fonts, breaks, tabs, pictures,
// hotspots), its LinkData2 the text, one NUL-terminated string before each
// command.
#include <cstdint>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/CodePages.h"
#include "help/format/HelpDocument.h"

namespace help {

enum RecordType : std::uint8_t {
    kDisplay30 = 0x01,
    kTopicHeader = 0x02,
    kDisplay = 0x20,
    kTable = 0x23,
};

struct ParagraphContext {
    const TextDecoder& text;
    int twipsPerUnit = 10;                // LinkData1's metrics to twips
    const std::vector<Window>& windows;   // secondary windows named by number
    bool rightToLeft = false;
};

struct DisplayRecord {
    std::vector<Block> blocks;
    std::uint16_t characterCount = 0;     // what the record adds to TOPICOFFSETs (3.1 and later)
};

DisplayRecord decodeDisplayRecord(std::uint8_t type, Bytes linkData1, Bytes linkData2, const ParagraphContext& context);

}  // namespace help

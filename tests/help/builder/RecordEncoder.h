#pragma once
// Encodes displayable text into a TOPICLINK's two halves: LinkData1 (the
// paragraph format and the formatting commands) and LinkData2 (the strings
// between the commands, one NUL-terminated string before each command).
// WinHelp 3.0 gets record type 0x01, later versions 0x20 for text and 0x23
// for a table. Metrics go in as twips and are stored as half points, as the
// old font descriptors of |FONT call for.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {

struct TextRecord {
    std::uint8_t type = 0;
    Bytes linkData1;
    std::string linkData2;       // before phrase compression
    std::uint32_t characters = 0;  // what the record adds to a TOPICOFFSET's character count
};

class RecordEncoder {
public:
    // `target` gives the 4 bytes a jump or popup stores: the context hash,
    // or the topic number in 3.0 files.
    RecordEncoder(Version version, std::function<std::uint32_t(const LinkOutline&)> target);

    // Paragraphs that share one format, in one record.
    TextRecord paragraphs(std::span<const Para> paragraphs) const;
    TextRecord table(const TableOutline& table) const;

private:
    void paragraphInfo(ByteWriter& w, const FormatOutline& format) const;
    void characters(ByteWriter& w, std::string& text, std::span<const Para> paragraphs) const;
    TextRecord finish(std::uint8_t type, const Bytes& header, const Bytes& body, std::string text) const;

    Version m_version;
    std::function<std::uint32_t(const LinkOutline&)> m_target;
};

// Twips to the half points the file stores.
int toHalfPoints(int twips);

}  // namespace hlpbuild

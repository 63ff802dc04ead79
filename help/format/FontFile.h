#pragma once
// |FONT: the face names and the font descriptors that the topics' font
// changes index. The help compilers write an old descriptor form (sizes in
// half points) and, where the face names start at offset 12 or later, a
// newer one (sizes in twips); both come out as Font.
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/CodePages.h"
#include "help/format/HelpDocument.h"

namespace help {

struct FontTable {
    std::vector<Font> fonts;
    // The paragraph metrics of |TOPIC (indents, spacing, tab stops, column
    // widths) are in the unit of the descriptors: twips per unit.
    int twipsPerUnit = 10;
};

FontTable readFontFile(Bytes font, const TextDecoder& text);

}  // namespace help

/*
 * Turns the font file into a list of Font records plus the unit that paragraph measurements use.
 * readFontFile reads four header words, then the face names, then the descriptors, and picks the
 * descriptor layout from the offset of the names. The descriptor readers hand back a face index,
 * which is resolved to a name afterwards. They must consume exactly the descriptor size, since the
 * next descriptor is read from wherever the last one ended.
 */
#include "help/format/FontFile.h"

#include <cstdlib>

namespace help {

namespace {

// 1 attribute byte, 1 size, 1 family, 2 face index and two colours of 3 bytes each.
constexpr std::size_t kOldDescriptorSize = 11;
// Both newer layouts come to 42 bytes, 28 of them read by readLogFontPart. The plain one adds 1 +
// 2 + 3 + 3 + 5 before it, the MediaView one 2 + 4 + 3 + 3 before it and 2 after.
constexpr std::size_t kNewDescriptorSize = 42;
constexpr std::uint16_t kNewFormFacenamesOffset = 12;
constexpr std::uint16_t kMediaViewFacenamesOffset = 16;
constexpr int kBoldWeight = 600;

Colour readColour(ByteReader& reader) {
    Colour colour;
    colour.red = reader.u8();
    colour.green = reader.u8();
    colour.blue = reader.u8();
    return colour;
}

// The old form numbers the families its own way.
Font::Family oldFamily(std::uint8_t family) {
    switch (family) {
    case 1: return Font::Family::Modern;
    case 2: return Font::Family::Roman;
    case 3: return Font::Family::Swiss;
    case 4: return Font::Family::Script;
    case 5: return Font::Family::Decorative;
    default: return Font::Family::Unknown;
    }
}

// The new form uses LOGFONT's pitch-and-family byte.
Font::Family logFontFamily(std::uint8_t pitchAndFamily) {
    // The family is in the high four bits: 0x22 gives 2, Swiss. The numbering differs from
    // oldFamily, where 2 is Roman, so the two cannot be merged.
    switch (pitchAndFamily >> 4) {
    case 1: return Font::Family::Roman;
    case 2: return Font::Family::Swiss;
    case 3: return Font::Family::Modern;
    case 4: return Font::Family::Script;
    case 5: return Font::Family::Decorative;
    default: return Font::Family::Unknown;
    }
}

Font readOldDescriptor(ByteReader& reader, std::uint16_t& faceIndex) {
    Font font;
    const std::uint8_t attributes = reader.u8();
    font.bold = attributes & 0x01;
    font.italic = attributes & 0x02;
    font.underline = attributes & 0x04;
    font.strikeOut = attributes & 0x08;
    font.doubleUnderline = attributes & 0x10;
    font.smallCaps = attributes & 0x20;
    font.halfPoints = reader.u8();
    font.family = oldFamily(reader.u8());
    faceIndex = reader.u16();
    font.colour = readColour(reader);
    readColour(reader);  // the background field, which WinHelp leaves unused
    return font;
}

// The fields the two newer forms share from the colour on: height, weight,
// the attribute bytes and the pitch and family.
void readLogFontPart(ByteReader& reader, Font& font) {
    const std::int32_t height = reader.s32();
    reader.skip(12);
    // This form stores a weight, not a flag: 400 is not bold, 700 is.
    font.bold = reader.s16() >= kBoldWeight;
    reader.skip(2);
    font.italic = reader.u8() != 0;
    font.underline = reader.u8() != 0;
    font.strikeOut = reader.u8() != 0;
    font.doubleUnderline = reader.u8() != 0;
    font.smallCaps = reader.u8() != 0;
    reader.skip(2);
    font.family = logFontFamily(reader.u8());
    // The height may be negative, so its size is taken: -240 twips is 12 points, or 24 half
    // points.
    font.halfPoints = static_cast<int>(std::labs(height) / 10);  // twips to half points
}

Font readNewDescriptor(ByteReader& reader, std::uint16_t& faceIndex, bool mediaView) {
    Font font;
    if (mediaView) {
        faceIndex = reader.u16();
        reader.skip(2 + 2);  // style number, unknown
        font.colour = readColour(reader);
        font.background = readColour(reader);
        readLogFontPart(reader, font);
        reader.skip(2);
    } else {
        reader.skip(1);
        faceIndex = reader.u16();
        font.colour = readColour(reader);
        font.background = readColour(reader);
        reader.skip(5);
        readLogFontPart(reader, font);
    }
    return font;
}

}  // namespace

FontTable readFontFile(Bytes file, const TextDecoder& text) {
    ByteReader reader(file, "|FONT");
    const std::uint16_t faceCount = reader.u16();
    const std::uint16_t descriptorCount = reader.u16();
    const std::uint16_t facesAt = reader.u16();
    const std::uint16_t descriptorsAt = reader.u16();

    std::vector<std::string> faces;
    if (faceCount > 0 && descriptorsAt > facesAt) {
        // Names have no stored length; they share the space up to the descriptors equally. With
        // names at 8, descriptors at 108 and 5 faces, each field is 20 bytes. If the division
        // gives 0, no names are read and the fonts stay without a face.
        const std::size_t faceSize = (descriptorsAt - facesAt) / faceCount;
        reader.seek(facesAt);
        for (std::uint16_t i = 0; i < faceCount && faceSize > 0; ++i) {
            faces.push_back(text.toUtf8(reader.fixedString(faceSize)));
        }
    }

    FontTable table;
    // The two tests nest: a file that passes the MediaView one is also of the new form.
    const bool newForm = facesAt >= kNewFormFacenamesOffset;
    const bool mediaView = facesAt >= kMediaViewFacenamesOffset;
    // An old unit is a half point, which is 10 twips.
    table.twipsPerUnit = newForm ? 1 : 10;
    const std::size_t descriptorSize = newForm ? kNewDescriptorSize : kOldDescriptorSize;
    reader.seek(descriptorsAt);
    // Tested before reserve, so that a false count cannot claim memory for descriptors the file
    // has no room for.
    if (descriptorCount > reader.remaining() / descriptorSize) {
        reader.fail(std::to_string(descriptorCount) + " font descriptors do not fit in its " +
                    std::to_string(reader.remaining()) + " bytes");
    }
    table.fonts.reserve(descriptorCount);
    for (std::uint16_t i = 0; i < descriptorCount; ++i) {
        std::uint16_t faceIndex = 0;
        Font font = newForm ? readNewDescriptor(reader, faceIndex, mediaView) : readOldDescriptor(reader, faceIndex);
        // An index past the names is tolerated: the font keeps an empty face.
        if (faceIndex < faces.size()) font.face = faces[faceIndex];
        table.fonts.push_back(std::move(font));
    }
    return table;
}

}  // namespace help

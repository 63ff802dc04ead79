/*
 * Builds the two internal files that hold a help file's settings and fonts, as byte images ready
 * to be put in a container. For |SYSTEM a fixed header comes first, then either the bare title
 * (3.0) or a run of typed, length-prefixed records. Small helpers turn one setting into a record's
 * payload, and the payload is finished before it is framed, because its length is written ahead of
 * it. For |FONT the distinct face names are gathered first, since the header's count and offsets
 * and each descriptor's face number depend on that list.
 */
#include "tests/help/builder/SystemFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hlpbuild {
namespace {

enum SystemRecord : std::uint16_t { kTitle = 1, kCopyright = 2, kContents = 3, kConfig = 4, kWindow = 6, kLcid = 9, kCharset = 11 };

// The "valid" bits in front of a window record, lowest first: type, name,
// caption, x, y, width, height, maximize, the two colours, on top.
enum WindowValid : std::uint16_t {
    kTypeValid = 0x0001, kNameValid = 0x0002, kCaptionValid = 0x0004, kXValid = 0x0008, kYValid = 0x0010,
    kWidthValid = 0x0020, kHeightValid = 0x0040, kMaximizeValid = 0x0080, kColourValid = 0x0100,
    kNonScrollingColourValid = 0x0200, kOnTop = 0x0400,
};

// 90 bytes: the valid bits, type[10], name[9], caption[51], four places,
// the maximize word, two COLORREFs (0x00BBGGRR).
Bytes windowRecord(const WindowOutline& window) {
    // The bits are collected before anything is written because their word opens the record.
    // Maximized and on-top are plain booleans, so a false one leaves its bit clear just as an
    // absent value does.
    std::uint16_t valid = 0;
    const auto set = [&](bool present, std::uint16_t bit) { if (present) valid |= bit; };
    set(!window.type.empty(), kTypeValid);
    set(!window.name.empty(), kNameValid);
    set(!window.caption.empty(), kCaptionValid);
    set(window.x.has_value(), kXValid);
    set(window.y.has_value(), kYValid);
    set(window.width.has_value(), kWidthValid);
    set(window.height.has_value(), kHeightValid);
    set(window.maximized, kMaximizeValid);
    set(window.background.has_value(), kColourValid);
    set(window.nonScrollingBackground.has_value(), kNonScrollingColourValid);
    set(window.onTop, kOnTop);
    // Swaps the outer two bytes to turn 0x00RRGGBB into a COLORREF: 0x112233 becomes 0x332211. An
    // unset colour is written as 0, which is also black, so only the valid bit tells the two
    // apart.
    const auto colorref = [](std::optional<std::uint32_t> rgb) {
        const std::uint32_t value = rgb.value_or(0);
        return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
    };
    Bytes out;
    ByteWriter w(out);
    w.u16(valid);
    // Each name keeps a NUL behind it, as help compilers write them.
    w.fixedText(window.type.substr(0, 9), 10);
    // Cut to eight characters so that the ninth byte stays free for the NUL: "secondary" is stored
    // as "secondar".
    w.fixedText(window.name.substr(0, 8), 9);
    w.fixedText(window.caption.substr(0, 50), 51);
    // Unset places hold a value that is no place, so that a reader taking
    // them without their valid bit shows.
    for (const auto& place : {window.x, window.y, window.width, window.height}) w.i16(place.value_or(-1));
    w.u16(window.maximized ? 1 : 0);
    w.u32(colorref(window.background));
    w.u32(colorref(window.nonScrollingBackground));
    return out;
}

// The version is told by this minor number alone, as systemFile() writes the same words around it
// for each version. A value outside the enumerators falls through to 33, the 4.0 number.
std::uint16_t minorVersion(Version version) {
    switch (version) {
    case Version::WinHelp30: return 15;
    case Version::WinHelp31: return 21;
    case Version::WinHelp40: return 33;
    }
    return 33;
}

// Frames a payload as type, length, bytes. The length counts the payload only, not the four bytes
// in front of it, so a two-byte charset record takes six bytes in the file.
void record(ByteWriter& w, std::uint16_t type, const Bytes& data) {
    w.u16(type);
    w.u16(static_cast<std::uint32_t>(data.size()));
    w.bytes(data);
}

Bytes stringRecord(const std::string& text) {
    Bytes out;
    ByteWriter(out).stringz(text);
    return out;
}

std::uint8_t familyCode(FontChoice::Family family) {
    switch (family) {
    case FontChoice::Family::Modern: return 1;
    case FontChoice::Family::Roman: return 2;
    case FontChoice::Family::Swiss: return 3;
    case FontChoice::Family::Script: return 4;
    case FontChoice::Family::Decorative: return 5;
    case FontChoice::Family::Unknown: return 0;
    }
    return 0;
}

}  // namespace

InternalFile systemFile(const DocumentOutline& document, const Options& options, std::optional<std::uint32_t> contentsOffset) {
    InternalFile file{"|SYSTEM", {}};
    ByteWriter w(file.data);
    w.u16(0x036C);
    w.u16(minorVersion(options.version));
    w.u16(1);
    w.u32(0);  // no build date
    std::uint16_t flags = 0;
    // The flags stay 0 without LZ77. With it they also carry the block size, 8 for 2 KB blocks and
    // 4 otherwise, so this must agree with the size |TOPIC was cut into.
    if (options.compression == TopicCompression::Lz77) flags = options.blockSize == BlockSize::TwoKilobytes ? 8 : 4;
    w.u16(flags);
    if (options.version == Version::WinHelp30) {
        w.stringz(document.title);
        return file;
    }
    record(w, kTitle, stringRecord(document.title));
    if (!document.copyright.empty()) record(w, kCopyright, stringRecord(document.copyright));
    if (contentsOffset) {
        Bytes data;
        ByteWriter(data).u32(*contentsOffset);
        record(w, kContents, data);
    }
    for (const std::string& macro : document.startMacros) record(w, kConfig, stringRecord(macro));
    for (const WindowOutline& window : document.windows) record(w, kWindow, windowRecord(window));
    if (document.lcid) {
        // Ten bytes with the LCID last, as help compilers write it (the
        // description shows four shorts).
        Bytes data(8, 0);
        ByteWriter(data).u16(*document.lcid);
        record(w, kLcid, data);
    }
    if (document.charset) {
        Bytes data;
        ByteWriter(data).u16(*document.charset);
        record(w, kCharset, data);
    }
    return file;
}

// Lists each face once, in order of first use, while every font keeps its own descriptor, even
// when two are equal.
InternalFile fontFile(const DocumentOutline& document, Version version) {
    std::vector<std::string> faces;
    for (const FontChoice& font : document.fonts)
        if (std::find(faces.begin(), faces.end(), font.face) == faces.end()) faces.push_back(font.face);
    // Face names are fixed-width fields; 3.0 files use shorter ones.
    const std::size_t faceWidth = version == Version::WinHelp30 ? 20 : 32;
    // The header is four 16-bit fields, so the names start at byte 8 and the descriptors right
    // behind them: two faces put the descriptors at 8 + 2 * 32 = 72, or at 48 in a 3.0 file.
    const std::size_t facesOffset = 8;
    InternalFile file{"|FONT", {}};
    ByteWriter w(file.data);
    w.u16(static_cast<std::uint32_t>(faces.size()));
    w.u16(static_cast<std::uint32_t>(document.fonts.size()));
    w.u16(static_cast<std::uint32_t>(facesOffset));
    w.u16(static_cast<std::uint32_t>(facesOffset + faces.size() * faceWidth));
    for (const std::string& face : faces) w.fixedText(face, faceWidth);
    for (const FontChoice& font : document.fonts) {
        w.u8((font.bold ? 0x01 : 0) | (font.italic ? 0x02 : 0) | (font.underline ? 0x04 : 0) | (font.strikeOut ? 0x08 : 0) |
             (font.doubleUnderline ? 0x10 : 0) | (font.smallCaps ? 0x20 : 0));
        w.u8(static_cast<std::uint32_t>(font.halfPoints));
        w.u8(familyCode(font.family));
        // The search cannot miss, because the list was built from these same fonts. The result is
        // the face's place in the list, counted from 0.
        w.u16(static_cast<std::uint32_t>(std::find(faces.begin(), faces.end(), font.face) - faces.begin()));
        w.u8(font.red);
        w.u8(font.green);
        w.u8(font.blue);
        w.zeros(3);  // background, unused
    }
    return file;
}

}  // namespace hlpbuild

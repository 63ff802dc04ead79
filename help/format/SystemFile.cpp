/*
 * Reads a fixed header and then, by the minor version, either one bare title or a run of typed
 * records, each with its own size. Strings are stored as raw bytes for the caller to convert.
 * Records of a type not handled here are stepped over by their size.
 */
#include "help/format/SystemFile.h"

namespace help {

namespace {

constexpr std::uint16_t kSystemMagic = 0x036C;

enum RecordType : std::uint16_t {
    kTitle = 1,
    kCopyright = 2,
    kContents = 3,
    kConfig = 4,
    kWindow = 6,
    kLcid = 9,
    kCharset = 11,
};

constexpr std::size_t kWindowRecordSize = 90;  // the help compiler's form; media viewers' differ

// The lowest byte is red: 0x00C08040 gives 40, 80, C0.
Colour colourOf(std::uint32_t colorref) {
    return {static_cast<std::uint8_t>(colorref), static_cast<std::uint8_t>(colorref >> 8),
            static_cast<std::uint8_t>(colorref >> 16)};
}

// Reads 2 + 10 + 9 + 51 + 4 * 2 + 2 + 2 * 4 = 90 bytes, which is kWindowRecordSize. The fields are
// at fixed places whether valid or not, so all are read and the ones not marked valid are then
// dropped.
Window readWindow(ByteReader& record) {
    const std::uint16_t valid = record.u16();
    Window window;
    window.type = record.fixedString(10);
    window.name = record.fixedString(9);
    window.caption = record.fixedString(51);
    const auto field = [&](int bit) -> std::optional<int> {
        // Read before the bit is tested, to keep the next field in place.
        const int value = record.s16();
        if ((valid & (1u << bit)) == 0) return std::nullopt;
        return value;
    };
    window.x = field(3);
    window.y = field(4);
    window.width = field(5);
    window.height = field(6);
    const std::uint16_t maximize = record.u16();
    window.maximized = (valid & 0x0080) != 0 && (maximize & 1) != 0;
    const std::uint32_t background = record.u32();
    const std::uint32_t nonScrolling = record.u32();
    if (valid & 0x0100) window.background = colourOf(background);
    if (valid & 0x0200) window.nonScrollingBackground = colourOf(nonScrolling);
    window.onTop = (valid & 0x0400) != 0;
    if ((valid & 0x0001) == 0) window.type.clear();
    if ((valid & 0x0002) == 0) window.name.clear();
    if ((valid & 0x0004) == 0) window.caption.clear();
    return window;
}

}  // namespace

SystemInfo readSystemFile(Bytes system) {
    ByteReader reader(system, "|SYSTEM");
    if (reader.u16() != kSystemMagic) reader.fail("wrong magic number (not 6C 03)");
    SystemInfo info;
    info.minor = reader.u16();
    reader.skip(2 + 4);  // major, date
    info.flags = reader.u16();
    if (info.minor <= 16) {
        info.version = HelpFile::Version::WinHelp30;
        info.title = reader.stringz();
        return info;
    }
    info.version = info.minor < 33 ? HelpFile::Version::WinHelp31 : HelpFile::Version::WinHelp40;
    // Fewer than 4 bytes cannot hold a type and a size, so such a tail is ignored.
    while (reader.remaining() >= 4) {
        const std::uint16_t type = reader.u16();
        const std::uint16_t size = reader.u16();
        // A reader of its own keeps a string from running on into the next record.
        ByteReader record(reader.bytes(size), "|SYSTEM");
        switch (type) {
        case kTitle: info.title = record.stringz(); break;
        case kCopyright: info.copyright = record.stringz(); break;
        case kContents: info.contentsOffset = record.u32(); break;
        // Several may occur; their order in the file is kept.
        case kConfig: info.macros.push_back(record.stringz()); break;
        case kWindow:
            if (size == kWindowRecordSize) info.windows.push_back(readWindow(record));
            break;
        case kLcid:
            // Help compilers write several words here, most of them 0: the
            // language is the one that is set.
            while (record.remaining() >= 2 && !info.lcid) {
                if (const std::uint16_t word = record.u16(); word != 0) info.lcid = word;
            }
            break;
        case kCharset:
            if (size >= 2) info.charset = record.u16();
            break;
        default: break;
        }
    }
    return info;
}

}  // namespace help

// Damaged pictures: each is refused with one BadPicture naming what is
// wrong, without reading outside its bytes or allocating what its bytes
// cannot fill. Pictures whose data runs past their end or stops short are
// drawn as the old viewer drew them, and a picture of several resolutions
// shows another where one cannot be decoded.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "help/picture/Picture.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using namespace testing;

// Builds small pictures with one thing wrong and checks how decode answers: with a BadPicture, or
// with a drawn picture whose mended text says what was wrong. Most cases start from the sound 2 x
// 1 bitmap made here, change it through a function, and have it written out as a file, so that one
// fault stands alone. Two tables of cases feed the parameterized suites. The last three tests put
// two resolutions in one file to see which is shown or blamed.
BitmapOutline smallBitmap() {
    BitmapOutline outline;
    outline.bitCount = 8;
    outline.width = 2;
    outline.height = 1;
    outline.coloursUsed = 2;
    outline.palette = {0, 0xFFFFFF};
    outline.data = {0, 1, 0, 0};
    return outline;
}

Bytes bitmapFile(const std::function<void(BitmapOutline&)>& damage) {
    BitmapOutline outline = smallBitmap();
    // The change is made to the outline before it is written, so the file around the fault is
    // still put together by the writer.
    damage(outline);
    return pictureFile({bitmapPicture(outline)});
}

// Damages the finished bytes of the hotspot block, not an outline. The cases use byte 0 for the
// version, byte 1 for the low byte of the count, and bytes 3 and 4 for the size of the macro data.
Bytes withHotspotBlock(const std::function<void(Bytes&)>& damage) {
    Bytes block = hotspotBlock({{0xE3, 0, 0, 0, 1, 1, 5, "name", "context"}});
    damage(block);
    return bitmapFile([&](BitmapOutline& outline) { outline.hotspots = block; });
}

// The start of a picture file with a single offset, whatever count it claims. It is 8 bytes long,
// so an offset of 8 points at whatever a case appends after it.
Bytes header(std::uint16_t magic, std::uint16_t count, std::uint32_t offset) {
    Bytes out;
    append16(out, magic);
    append16(out, count);
    append32(out, offset);
    return out;
}

Bytes metafileFile(Bytes data, std::optional<std::uint32_t> unpackedSize = std::nullopt) {
    MetafileOutline outline;
    outline.data = std::move(data);
    outline.unpackedSize = unpackedSize;
    return pictureFile({metafilePicture(outline)});
}

struct BadCase {
    const char* name;
    // A function and not ready bytes, so a picture is built inside its own test and not while the
    // table is set up.
    std::function<Bytes()> make;
    const char* message;
};

class BadPictures : public ::testing::TestWithParam<BadCase> {};

// The message need only contain the expected words, so a case names the part that matters. Another
// type of exception is not caught here and fails the test.
TEST_P(BadPictures, AreRefusedWithTheirFaultNamed) {
    const Bytes bytes = GetParam().make();
    try {
        decode(bytes);
        FAIL() << "no BadPicture";
    } catch (const BadPicture& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// Some numbers worked out. With 4000 x 4000 pixels of one byte each, 16,000,000 bytes are needed,
// but two runs of at most 127 give 254. Raw data for the 2 x 1 bitmap needs 4 bytes, as its row of
// 2 is padded to a multiple of four. A colour count of 0 at 8 bits stands for the full 256, while
// 300 is more than 8 bits can number. In OffsetsCutShort two pictures need 8 bytes of offsets and
// 4 are there.
const BadCase badCases[] = {
    {"WrongMagic", [] { return header(0x4D42, 1, 8); }, "not an SHG or MRB"},
    {"NoPictures", [] { return header(0x506C, 0, 8); }, "holds no picture"},
    {"TooManyPictures", [] { return header(0x706C, 65535, 8); }, "claims 65535 pictures"},
    {"OffsetPastTheEnd", [] { return header(0x506C, 1, 1000); }, "lies past the end"},
    {"OffsetsCutShort", [] { return Bytes{0x6C, 0x70, 2, 0, 4, 0, 0, 0}; }, "picture file: cut short"},
    {"HeaderCutShort", [] { auto b = header(0x506C, 1, 8); b.insert(b.end(), {6, 0, 0xC0}); return b; },
     "picture header: cut short"},
    {"UnknownType", [] { auto b = header(0x506C, 1, 8); b.insert(b.end(), {7, 0}); return b; }, "unknown picture type 7"},
    {"UnknownPacking", [] { auto b = header(0x506C, 1, 8); b.insert(b.end(), {6, 9}); return b; },
     "unknown packing method 9"},
    {"SidesOf65535", [] { return bitmapFile([](BitmapOutline& s) { s.width = s.height = 65535; }); },
     "larger than a help picture"},
    {"ZeroWidth", [] { return bitmapFile([](BitmapOutline& s) { s.width = 0; }); }, "it is 0 x 1 pixels"},
    {"SixteenBits", [] { return bitmapFile([](BitmapOutline& s) { s.bitCount = 16; }); }, "16 bits per pixel"},
    {"MorePixelsThanThePackingCanMake",
     [] { return bitmapFile([](BitmapOutline& s) { s.width = s.height = 4000; s.packing = 1; s.data = {0x7F, 0, 0x7F, 0}; }); },
     "4 packed bytes make at most 254"},
    {"FourGigabyteLength", [] { return bitmapFile([](BitmapOutline& s) { s.packedSize = 0x7FFFFFFF; }); },
     "claims 2147483647 bytes"},
    {"Lz77BeforeItsStart", [] { return bitmapFile([](BitmapOutline& s) { s.packing = 2; s.data = {0x01, 0x09, 0x00}; }); },
     "before the start of the output"},
    {"RawDataShortOfThePixels", [] { return bitmapFile([](BitmapOutline& s) { s.data = {0, 1}; }); },
     "needs 4 bytes, but its 2 packed bytes make at most 2"},
    {"PaletteCountLies", [] { return bitmapFile([](BitmapOutline& s) { s.coloursUsed = 300; }); },
     "palette claims 300 colours for 8 bits"},
    {"PaletteRunsPastTheEnd",
     [] { return bitmapFile([](BitmapOutline& s) { s.coloursUsed = 0; s.palette.clear(); s.data.clear(); s.packedSize = 0; }); },
     "palette of 256 colours runs past the end"},
    {"EightBitDdb", [] { return bitmapFile([](BitmapOutline& s) { s.type = 5; }); }, "8-bit device-dependent"},
    {"HotspotCountLies", [] { return withHotspotBlock([](Bytes& b) { b[1] = 5; }); }, "5 hotspots do not fit"},
    {"HotspotStringsCutShort", [] { return withHotspotBlock([](Bytes& b) { b.resize(b.size() - 3); }); },
     "names and targets of 1 hotspots are cut short"},
    {"HotspotMacroDataLies", [] { return withHotspotBlock([](Bytes& b) { b[3] = 0xE8; b[4] = 0x03; }); },
     "hotspot block: cut short"},
    {"HotspotBlockOfAnotherVersion", [] { return withHotspotBlock([](Bytes& b) { b[0] = 3; }); },
     "unknown block version 3"},
    {"MetafileClaimsTooMuch",
     [] { return metafileFile(Bytes(20, 0), 0x7FFFFFFF); },
     "metafile claims 2147483647 bytes"},
    {"MetafileOfAnotherFormat", [] { return metafileFile(Bytes(20, 7)); },
     "not a Windows metafile"},
    {"MetafileShorterThanItsHeader", [] { return metafileFile({1, 0, 9, 0}); },
     "shorter than its header"},
};

INSTANTIATE_TEST_SUITE_P(Damaged, BadPictures, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault that still leaves a picture: both the pixels and the note about the fault are checked,
// since either could be right without the other.
struct MendedCase {
    const char* name;
    std::uint8_t packing;
    Bytes data;
    std::vector<std::uint32_t> pixels;  // the 2 x 1 drawn
    const char* message;
};

class MendedPictures : public ::testing::TestWithParam<MendedCase> {};

TEST_P(MendedPictures, AreDrawnWithWhatWasMendedSaid) {
    const MendedCase& c = GetParam();
    const DecodedPicture decoded = decode(bitmapFile([&](BitmapOutline& s) {
        s.packing = c.packing;
        s.data = c.data;
    }));
    EXPECT_EQ(std::get<Bitmap>(decoded.image).argb, c.pixels);
    EXPECT_NE(decoded.mended.find(c.message), std::string::npos) << decoded.mended;
}

// Fully opaque ARGB, matching palette entries 0 and 1 of smallBitmap.
constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

// The row needs 4 bytes, and the first two are the pixels. The bytes 7F 01 ask for 127 ones and
// are cut at 4, so both pixels are white. In the LZ77 case a literal 1 is followed by a copy of 18
// bytes from one back, cut in the same way. 01 01 gives a single 1 and the rest stays 0: white,
// black. In ARunCutShort, 83 at packed offset 2 promises three bytes and one follows, which is
// still used. Packing 3 undoes LZ77 first, then the runs.
const MendedCase mendedCases[] = {
    {"RunLengthPastItsEnd", 1, {0x7F, 1}, {white, white}, "bitmap data: run-length data runs past its output of 4 bytes"},
    {"Lz77PastItsEnd", 2, {0x02, 1, 0x00, 0xF0}, {white, white}, "bitmap data: LZ77 data runs past its output of 4 bytes"},
    {"RunsStopShort", 1, {0x01, 1}, {white, black}, "its data unpacks to 1 bytes where 4 are needed"},
    {"ARunCutShort", 1, {0x01, 1, 0x83, 1}, {white, white}, "ends inside a run at packed offset 2"},
    {"BothPastItsEnd", 3, {0x00, 0x7F, 1}, {white, white}, "runs past its output of 4 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Damaged, MendedPictures, ::testing::ValuesIn(mendedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asking for 120 dpi prefers the second picture, whose one raw byte cannot fill the 4 needed. The
// first is drawn instead. Pictures are counted from 1 in the note, which opens with the one that
// failed.
TEST(MendedPictures, ADamagedResolutionGivesWayToAnother) {
    BitmapOutline good = smallBitmap(), bad = smallBitmap();
    bad.dpiX = 120;
    bad.data = {0};
    const DecodedPicture decoded = decode(pictureFile({bitmapPicture(good), bitmapPicture(bad)}), 120);
    EXPECT_EQ(std::get<Bitmap>(decoded.image).argb, (std::vector<std::uint32_t>{black, white}));
    EXPECT_EQ(decoded.mended.rfind("picture 2 of 2: ", 0), 0u) << decoded.mended;
    EXPECT_NE(decoded.mended.find("picture 1 is shown instead"), std::string::npos) << decoded.mended;
}

// Here the fault is in the type byte, so the picture fails before it has a size or resolution to
// compare. It must not stop the sound picture after it from being shown.
TEST(MendedPictures, AnUnreadableResolutionGivesWayToAnother) {
    Bytes unknownType{7, 0};
    const DecodedPicture decoded = decode(pictureFile({unknownType, bitmapPicture(smallBitmap())}));
    EXPECT_EQ(std::get<Bitmap>(decoded.image).width, 2);
    EXPECT_NE(decoded.mended.find("picture 1 of 2: unknown picture type 7"), std::string::npos) << decoded.mended;
}

// Both pictures are too short, with 1 and 2 of the 4 bytes. The error must name picture 2, the one
// that suits 120 dpi, although picture 1 comes first in the file.
TEST(BadPictures, WhenNoResolutionDecodesThePreferredOnesFaultIsNamed) {
    BitmapOutline first = smallBitmap(), second = smallBitmap();
    first.data = {0};
    second.dpiX = 120;
    second.data = {0, 1};
    try {
        decode(pictureFile({bitmapPicture(first), bitmapPicture(second)}), 120);
        FAIL() << "no BadPicture";
    } catch (const BadPicture& error) {
        EXPECT_EQ(std::string(error.what()).rfind("picture 2 of 2: ", 0), 0u) << error.what();
    }
}

}  // namespace
}  // namespace help::picture

// The format, size and depth of every committed art file, read from the
// bytes themselves, and that Qt (which the program decodes them with) reads
// each one back as intended.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include <QBuffer>
#include <QImageReader>

#include "tests/art/ArtFiles.h"
#include "tools/artgen/Palette.h"

namespace discmenu::testing {
namespace {

// Two table-driven tests run over the same rows: one takes the raw bytes apart by hand, the other
// hands them to QImageReader, so a file has to satisfy both the format's layout and Qt's decoder.
// In both, an empty icon list selects the bitmap branch and a filled one the icon branch. The byte
// helpers below serve the first test and read little-endian values at absolute offsets. The PNG
// desktop icon is outside the table and has its own test at the end.
struct IconEntry {
    int size;
    int bitsPerPixel;  // 4: the standard 16 colours; 8: 256 colours
};

struct ExpectedFile {
    const char* name;
    int width = 0;  // bitmaps only
    int height = 0;
    std::vector<IconEntry> icons = {};  // icons only, in directory order
};

// GoogleTest finds this by argument-dependent lookup and shows the file name when a row fails.
void PrintTo(const ExpectedFile& file, std::ostream* out) { *out << file.name; }

const ExpectedFile kFiles[] = {
    {"form1_background.bmp", 97, 366},
    {"face_smile.ico", 0, 0, {{32, 4}, {16, 4}}},
    {"picture_folder.ico", 0, 0, {{32, 8}}},
    {"audio_folder.ico", 0, 0, {{32, 8}}},
    {"misc_folder.ico", 0, 0, {{32, 8}}},
    {"jokes_balloon.ico", 0, 0, {{32, 4}, {16, 4}}},
    {"wave_driver.ico", 0, 0, {{32, 4}, {16, 4}}},
    {"stop_sign.ico", 0, 0, {{32, 4}, {16, 4}}},
    {"form2_face.ico", 0, 0, {{32, 4}}},
    {"form2_real_ads.bmp", 234, 48},
    {"form2_ads.bmp", 234, 48},
    {"form2_boarderline.bmp", 234, 48},
    {"form2_cliptoons.bmp", 234, 48},
    {"form2_misc.bmp", 234, 48},
    {"form2_odd.bmp", 234, 48},
    {"form2_snapshots.bmp", 234, 48},
    {"form2_strips.bmp", 234, 48},
    {"form3_face.ico", 0, 0, {{32, 4}, {16, 4}}},
    {"form3_atomic_cafe.bmp", 175, 50},
    {"form3_answer_machine.bmp", 175, 50},
    {"form3_buy_me.bmp", 175, 50},
    {"form3_comercials.bmp", 175, 50},
    {"form3_misc.bmp", 175, 50},
    {"form3_movies.bmp", 175, 50},
    {"form3_music.bmp", 181, 47},
    {"form3_parodies.bmp", 175, 50},
    {"form3_phone.bmp", 175, 50},
    {"form3_political.bmp", 175, 50},
    {"form3_twisted.bmp", 181, 47},
    {"form4_background.bmp", 382, 175},
    {"discmenu.ico", 0, 0, {{32, 4}, {16, 4}}},
};

// The casts come first because a plain char may be signed: a byte of 0x80 or more would otherwise
// spread ones over the higher bits. Bytes 0x36 0x01 give 0x36 | 0x100 = 310. The caller keeps at +
// 1 inside the array.
std::uint32_t le16(const QByteArray& b, int at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t le32(const QByteArray& b, int at) { return le16(b, at) | le16(b, at + 2) << 16; }
// Keeps the sign, so a bitmap stored top-down shows up as a negative height.
std::int32_t signed32(const QByteArray& b, int at) { return static_cast<std::int32_t>(le32(b, at)); }

// Rows are padded to whole 32-bit words. 97 pixels of 24 bits are 2328 bits, which round up to 73
// words, or 292 bytes; a 16-pixel mask row of 1 bit still takes 4 bytes.
int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// A BITMAPINFOHEADER at `at`, uncompressed, one plane.
void expectInfoHeader(const QByteArray& b, int at, int width, int height, int bits) {
    EXPECT_EQ(le32(b, at), 40u) << "BITMAPINFOHEADER size";
    EXPECT_EQ(signed32(b, at + 4), width);
    EXPECT_EQ(signed32(b, at + 8), height) << "positive: bottom-up rows";
    EXPECT_EQ(le16(b, at + 12), 1u) << "planes";
    EXPECT_EQ(le16(b, at + 14), static_cast<std::uint32_t>(bits)) << "bits per pixel";
    EXPECT_EQ(le32(b, at + 16), 0u) << "uncompressed";
}

class ArtFileFormat : public ::testing::TestWithParam<ExpectedFile> {};

TEST_P(ArtFileFormat, HeaderSizeAndDepth) {
    const ExpectedFile& file = GetParam();
    const QByteArray b = readArt(file.name);
    // Fatal, since the reads below use fixed offsets: the bitmap headers end at byte 54, and the
    // table's longest icon directory, two entries, at byte 38.
    ASSERT_GE(b.size(), 62);
    if (file.icons.empty()) {
        ASSERT_EQ(b.left(2), QByteArray("BM"));
        // For the 97 by 366 background this is 292 * 366 = 106872 bytes, so the whole file has to
        // be 106926 bytes long.
        const int imageBytes = rowBytes(file.width, 24) * file.height;
        EXPECT_EQ(b.size(), 54 + imageBytes);
        EXPECT_EQ(le32(b, 2), static_cast<std::uint32_t>(b.size()));
        EXPECT_EQ(le32(b, 10), 54u) << "pixels follow the headers, no palette";
        expectInfoHeader(b, 14, file.width, file.height, 24);
        return;
    }
    EXPECT_EQ(le16(b, 0), 0u);
    EXPECT_EQ(le16(b, 2), 1u) << "resource type 1: icon";
    // Fatal, so the loop never reads a directory entry that the file does not declare.
    ASSERT_EQ(le16(b, 4), file.icons.size());
    for (std::size_t i = 0; i < file.icons.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const IconEntry& want = file.icons[i];
        // The directory header takes 6 bytes and each entry 16, so the second entry starts at byte
        // 22.
        const int entry = 6 + 16 * static_cast<int>(i);
        EXPECT_EQ(static_cast<std::uint8_t>(b[entry]), want.size);
        EXPECT_EQ(static_cast<std::uint8_t>(b[entry + 1]), want.size);
        // The colour count is a single byte, which cannot hold 256; 8-bit images store 0 there
        // instead.
        EXPECT_EQ(static_cast<std::uint8_t>(b[entry + 2]), want.bitsPerPixel == 4 ? 16 : 0);
        EXPECT_EQ(le16(b, entry + 6), static_cast<std::uint32_t>(want.bitsPerPixel));
        const std::uint32_t length = le32(b, entry + 8);
        const auto offset = static_cast<int>(le32(b, entry + 12));
        const int colours = 1 << want.bitsPerPixel;
        // A 32-pixel image of 4 bits has rows of 16 colour bytes and 4 mask bytes, so 20 * 32 =
        // 640; with the 40-byte header and 16 palette entries of 4 bytes, the length is 744.
        const int body = (rowBytes(want.size, want.bitsPerPixel) + rowBytes(want.size, 1)) * want.size;
        EXPECT_EQ(length, static_cast<std::uint32_t>(40 + 4 * colours + body))
            << "header, palette, colour bits and the 1-bit mask";
        // Stops before the header and palette are read through an offset that comes from the file
        // itself.
        ASSERT_LE(offset + static_cast<int>(length), b.size());
        // An icon's header counts the colour rows and the mask rows together, hence twice the
        // height.
        expectInfoHeader(b, offset, want.size, 2 * want.size, want.bitsPerPixel);
        if (want.bitsPerPixel == 4) {
            for (int c = 0; c < 16; ++c) {
                // Palette entries are stored blue, green, red, zero; read as one little-endian
                // number they become 0x00RRGGBB, which matches a QRgb once its alpha is masked
                // off.
                const std::uint32_t bgr0 = le32(b, offset + 40 + 4 * c);
                const QRgb standard = artgen::kStandardPalette[static_cast<std::size_t>(c)];
                EXPECT_EQ(bgr0, standard & 0xffffffu) << "palette entry " << c;
            }
        }
    }
}

// Qt reads every image of the icon, transparent outside the shape (the
// corners) and opaque at its heart.
TEST_P(ArtFileFormat, QtReadsItBack) {
    const ExpectedFile& file = GetParam();
    // Not const, because QBuffer works on this array through a pointer; it has to outlive the
    // buffer and the reader.
    QByteArray bytes = readArt(file.name);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, file.icons.empty() ? "BMP" : "ICO");
    if (file.icons.empty()) {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(file.width, file.height));
        return;
    }
    ASSERT_EQ(reader.imageCount(), static_cast<int>(file.icons.size()));
    for (const IconEntry& want : file.icons) {
        // Converting gives every depth a real alpha channel to test. A failed read stays a null
        // image through the conversion, so the check after it still catches it.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(want.size, want.size));
        const int last = want.size - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
        }
        EXPECT_EQ(qAlpha(image.pixel(want.size / 2, want.size / 2)), 255);
        // Moves on to the next directory entry, keeping the reader in step with the row's list.
        reader.jumpToNextImage();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ArtFileFormat, ::testing::ValuesIn(kFiles),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // Test names may not contain a dot: face_smile.ico becomes
                                 // face_smile_ico. The cast matters because isalnum is undefined
                                 // for negative values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(DesktopIcon, IsA48PixelPictureWithTransparency) {
    const QImage image = QImage::fromData(readArt("discmenu.png"), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(48, 48));
    EXPECT_TRUE(image.hasAlphaChannel());
    // One corner and the centre stand for the shape: clear outside, solid inside.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(24, 24)), 255);
}

}  // namespace
}  // namespace discmenu::testing

// Metafile pictures: decoded to their records, and played into an image
// whose pixels show what each record drew.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "help/picture/Picture.h"
#include "help/viewer/document/MetafilePainter.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using namespace testing;

// A metafile's records, each a function and its parameter words, behind
// the 18-byte header.
class WmfWriter {
public:
    // The size is in 16-bit words and counts itself (two words) and the function (one), so a
    // rectangle with four parameters has size 7. Parameters go out in the order given, so callers
    // must list them in file order, which for most calls is the reverse of the GDI arguments.
    WmfWriter& record(std::uint16_t function, std::vector<std::uint16_t> words) {
        append32(m_records, static_cast<std::uint32_t>(3 + words.size()));
        append16(m_records, function);
        for (const auto word : words) append16(m_records, word);
        return *this;
    }
    // Adds bytes with no size or function of its own, which lets a test write a record with a
    // false size.
    WmfWriter& raw(const Bytes& bytes) {
        m_records.insert(m_records.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes bytes() const {
        Bytes out;
        append16(out, 1);       // in memory
        append16(out, 9);       // header words
        append16(out, 0x0300);  // version
        // The whole length in words: 18 bytes of header, the records and 6 bytes of end record,
        // halved. With no records that is 12.
        append32(out, static_cast<std::uint32_t>((18 + m_records.size() + 6) / 2));
        append16(out, 8);       // objects
        append32(out, 64);     // largest record
        append16(out, 0);
        out.insert(out.end(), m_records.begin(), m_records.end());
        append32(out, 3);      // the end record
        append16(out, 0);
        return out;
    }

private:
    Bytes m_records;
};

// Wraps a negative value to its two's complement word, so -30 becomes 0xFFE2; a bare negative
// number in a braced word list would not compile.
std::uint16_t w(int value) { return static_cast<std::uint16_t>(value); }

// COLORREF 0x00BBGGRR as two words.
std::vector<std::uint16_t> colourRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Red is the low byte of the first word and green the high one, so yellow (255, 255, 0) is
    // 0xFFFF, 0.
    return {static_cast<std::uint16_t>(red | green << 8), blue};
}

// Joins parameter lists, as std::vector has no + of its own; the left one is a copy, so the
// caller's list is unchanged.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Unscoped, so that the names convert to the function number record() takes.
enum : std::uint16_t {
    setWindowOrg = 0x020B, setWindowExt = 0x020C, createBrush = 0x02FC, createPen = 0x02FA, createFont = 0x02FB,
    selectObject = 0x012D, deleteObject = 0x01F0, rectangle = 0x041B, polyline = 0x0325, textOut = 0x0521,
    setTextColour = 0x0209, setBackgroundMode = 0x0102, stretchDib = 0x0F43, saveDc = 0x001E, restoreDc = 0x0127,
    ellipse = 0x0418, roundRect = 0x061C, pie = 0x081A, chord = 0x0830, polygon = 0x0324, polyPolygon = 0x0538,
    setPolyFillMode = 0x0106, patBlt = 0x061D, extTextOut = 0x0A32, setBackgroundColour = 0x0201,
};

// A window of 200 x 100 logical units, drawn into 400 x 200 pixels.
WmfWriter scene() {
    WmfWriter wmf;
    // Both records put y before x, so the extent is 200 wide and 100 high and one unit becomes 2
    // pixels.
    wmf.record(setWindowOrg, {0, 0}).record(setWindowExt, {100, 200});
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(255, 0, 0) + std::vector<std::uint16_t>{0});  // slot 0
    wmf.record(createPen, {5, 0, 0, 0, 0});                                                                      // slot 1, no pen
    wmf.record(selectObject, {0}).record(selectObject, {1});
    wmf.record(rectangle, {60, 60, 10, 10});  // bottom, right, top, left
    // Slot 0 is freed and taken again by the next object made.
    wmf.record(deleteObject, {0});
    // The new brush must be selected as 0, and the pen made after it gets slot 2, since slot 1
    // still holds the first pen. The rectangle spans x 70 to 100 and y 10 to 40, pixels 140 to 200
    // and 20 to 80.
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(255, 255, 0) + std::vector<std::uint16_t>{0});
    wmf.record(selectObject, {0}).record(rectangle, {40, 100, 10, 70});
    wmf.record(createPen, std::vector<std::uint16_t>{0, 4, 0} + colourRef(0, 0, 255));  // slot 2
    // A point list is not reversed: the count, then x, y pairs. The line runs from pixel 200 to
    // 380 at y 160, and its width of 4 units covers about y 156 to 164.
    wmf.record(selectObject, {2}).record(polyline, {2, 100, 80, 190, 80});
    return wmf;
}

// Plays at twice the metafile's size of 200 x 100 on white, so that pixels no record touched can
// be told apart. The reason is empty when the playing ran to its end.
QImage play(const Metafile& metafile, std::string* stopReason = nullptr) {
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const std::string reason = help::viewer::paintMetafile(painter, metafile, QRectF(0, 0, 400, 200));
    // The painter has to let go of the image before it is returned.
    painter.end();
    if (stopReason) *stopReason = reason;
    return image;
}

// Fills the structure directly, so the painter tests do not pass through decode(); the size must
// match the window the records set.
Metafile metafileOf(const WmfWriter& wmf) {
    Metafile metafile;
    metafile.width = 200;
    metafile.height = 100;
    metafile.records = wmf.bytes();
    return metafile;
}

TEST(MetafilePicture, IsUnpackedWithItsSizeFromItsExtent) {
    const Bytes records = scene().bytes();
    // 5292 x 2646 hundredths of a millimetre are 200 x 100 pixels at 96 dpi.
    MetafileOutline outline;
    // Has to agree with packLz77 below, as the decoder picks its unpacking by this number.
    outline.packing = 2;
    outline.width = 5292;
    outline.height = 2646;
    outline.data = packLz77(records);
    outline.unpackedSize = static_cast<std::uint32_t>(records.size());
    const Bytes file = pictureFile({metafilePicture(outline)});
    const auto metafile = std::get<Metafile>(decode(file).image);
    EXPECT_EQ(metafile.records, records);
    EXPECT_EQ(metafile.mappingMode, 8);
    EXPECT_EQ(metafile.width, 200);
    EXPECT_EQ(metafile.height, 100);
    // The extent is kept as stored beside the size in pixels: 5292 / 2540 * 96 is 200.01, which
    // becomes 200.
    EXPECT_EQ(metafile.extentX, 5292);
}

struct Probe {
    const char* what;
    int x, y;
    QRgb colour;
};

TEST(MetafilePainter, DrawsShapesWithTheObjectsSelected) {
    // Starts non-empty, so that the empty string below can only come from the playing.
    std::string reason = "not played";
    const QImage image = play(metafileOf(scene()), &reason);
    EXPECT_EQ(reason, "");
    // The last probe is on the rectangle's left edge, x 10 doubled, where an outline would show in
    // place of the red.
    for (const Probe& probe : {Probe{"the red rectangle", 70, 70, qRgb(255, 0, 0)},
                               Probe{"the yellow brush in the freed slot", 170, 50, qRgb(255, 255, 0)},
                               Probe{"the blue polyline 4 units wide", 300, 160, qRgb(0, 0, 255)},
                               Probe{"the blue polyline 3 pixels below its middle", 300, 163, qRgb(0, 0, 255)},
                               Probe{"untouched", 300, 100, qRgb(255, 255, 255)},
                               Probe{"no pen round the rectangle", 20, 70, qRgb(255, 0, 0)}})
        EXPECT_EQ(image.pixel(probe.x, probe.y), probe.colour) << probe.what;
}

TEST(MetafilePainter, DrawsTextInItsColourAndSize) {
    WmfWriter wmf;
    wmf.record(setWindowOrg, {0, 0}).record(setWindowExt, {100, 200});
    // Mode 1 is transparent, so no background box is painted behind the letters to be counted as
    // stray pixels.
    wmf.record(setTextColour, colourRef(0, 160, 0)).record(setBackgroundMode, {1});
    // 30 units high (60 pixels), "DejaVu Sans"
    std::vector<std::uint16_t> font{w(-30), 0, 0, 0, 700, 0, 0, 0, 0};
    const std::string face = "DejaVu Sans";
    Bytes name(face.begin(), face.end());
    // The face name is a fixed field of 32 bytes filled up with zeros; it follows the nine words
    // above as 16 more, low byte first.
    name.resize(32, 0);
    for (std::size_t i = 0; i < name.size(); i += 2) font.push_back(static_cast<std::uint16_t>(name[i] | name[i + 1] << 8));
    wmf.record(createFont, font).record(selectObject, {0});
    wmf.record(textOut, {2, 'M' | 'M' << 8, 10, 110});  // "MM" at x 110, y 10
    const QImage image = play(metafileOf(wmf));
    int green = 0, elsewhere = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            // The text starts at 110, 10 in units, which is pixel 220, 20. Smoothed edges are
            // blends of green and white, so a pixel counts as text when its green exceeds its red.
            const bool inBox = x >= 220 && x < 360 && y >= 20 && y < 90;
            (inBox && qGreen(image.pixel(x, y)) > qRed(image.pixel(x, y)) ? green : elsewhere)++;
        }
    EXPECT_GT(green, 500);
    EXPECT_EQ(elsewhere, 0);
}

TEST(MetafilePainter, StretchesADibRowsBottomUp) {
    // 2 x 2, 24 bits: bottom row blue, red; top row green, white.
    Bytes dib;
    append32(dib, 40);
    append32(dib, 2);
    append32(dib, 2);
    append16(dib, 1);
    append16(dib, 24);
    // These six zero fields bring the header to the 40 bytes its first field states.
    for (int i = 0; i < 6; ++i) append32(dib, 0);
    // Pixels are stored blue, green, red. A row of two takes 6 bytes and is padded to 8, which
    // also keeps the total even for the loop that pairs bytes into words.
    dib.insert(dib.end(), {255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0});
    std::vector<std::uint16_t> words{0x0020, 0x00CC, 0, 2, 2, 0, 0, 40, 40, 20, 20};  // SRCCOPY, 2x2 to 40x40 at 20,20
    for (std::size_t i = 0; i < dib.size(); i += 2) words.push_back(static_cast<std::uint16_t>(dib[i] | dib[i + 1] << 8));
    WmfWriter wmf;
    wmf.record(setWindowExt, {100, 200}).record(stretchDib, words);
    const QImage image = play(metafileOf(wmf));
    // The target covers pixels 40 to 120 each way, so each source pixel is 40 wide and the probes
    // hit the four middles. Green at the top left shows that the second stored row was drawn
    // first.
    EXPECT_EQ(image.pixel(60, 60), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(100, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(60, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 0, 0));
}

struct Record {
    std::uint16_t function;
    std::vector<std::uint16_t> words;
};

struct ShapeCase {
    const char* name;
    // Played in order, so a case can set a fill mode, colour or origin before its shape.
    std::vector<Record> records;  // drawn with a red brush and no pen
    QPoint filled, empty;         // pixels of the 400 x 200 image
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FillWhereTheirRecordSays) {
    WmfWriter wmf;
    wmf.record(setWindowExt, {100, 200});
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(255, 0, 0) + std::vector<std::uint16_t>{0});
    wmf.record(createPen, {5, 0, 0, 0, 0});
    // Slots follow the order of making: the brush is 0 and the pen 1.
    wmf.record(selectObject, {0}).record(selectObject, {1});
    for (const Record& record : GetParam().records) wmf.record(record.function, record.words);
    const QImage image = play(metafileOf(wmf));
    EXPECT_EQ(image.pixel(GetParam().filled), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(GetParam().empty), qRgb(255, 255, 255));
}

// The 50-unit square at 10, 10 is 100 pixels at 20, 20; its centre 70, 70.
const std::vector<std::uint16_t> twoSquares{2, 4, 4, 10, 10, 60, 10, 60, 60, 10, 60, 25, 25, 45, 25, 45, 45, 25, 45};

// Each empty probe is placed where a likely mistake would paint. The polygon's slanted side is x +
// y = 140 in pixels, so 40, 40 is inside and 100, 100 outside; with the window origin ignored, the
// last rectangle would cover 270, 70. The list copies twoSquares while the program starts, so that
// must stay defined above it.
const ShapeCase shapeCases[] = {
    {"EllipseLeavesItsCorners", {{ellipse, {60, 60, 10, 10}}}, {70, 70}, {23, 23}},
    {"RoundRectRoundsItsCorners", {{roundRect, {40, 40, 60, 60, 10, 10}}}, {70, 70}, {21, 21}},
    // From the right (0 degrees) anticlockwise to the top (90): the upper right quarter.
    {"PieRunsAnticlockwise", {{pie, {10, 35, 35, 60, 60, 60, 10, 10}}}, {90, 50}, {50, 90}},
    {"ChordKeepsTheSegmentBeyondItsLine", {{chord, {10, 35, 35, 60, 60, 60, 10, 10}}}, {104, 44}, {76, 56}},
    {"Polygon", {{polygon, {3, 10, 10, 60, 10, 10, 60}}}, {40, 40}, {100, 100}},
    {"PolyPolygonAlternateLeavesAHole", {{polyPolygon, twoSquares}}, {30, 30}, {70, 70}},
    {"PolyPolygonWindingFillsTheHole", {{setPolyFillMode, {2}}, {polyPolygon, twoSquares}}, {70, 70}, {140, 140}},
    {"PatBltWithTheBrush", {{patBlt, {0x0021, 0x00F0, 50, 50, 10, 10}}}, {70, 70}, {140, 140}},
    {"ExtTextOutOpaqueFillsItsRectangle",
     {{setBackgroundColour, colourRef(255, 0, 0)}, {extTextOut, {10, 10, 0, 2, 10, 10, 60, 60}}}, {70, 70}, {140, 140}},
    {"WindowOriginMovesTheDrawing", {{setWindowOrg, {0, 100}}, {rectangle, {60, 160, 10, 110}}}, {70, 70}, {270, 70}},
};

INSTANTIATE_TEST_SUITE_P(Records, Shapes, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetafilePainter, RestoreDcBringsBackTheSelectedBrush) {
    WmfWriter wmf;
    wmf.record(setWindowExt, {100, 200});
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(255, 0, 0) + std::vector<std::uint16_t>{0});
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(0, 0, 255) + std::vector<std::uint16_t>{0});
    // Saves with red selected, switches to blue, then restores; -1 means the latest save. Without
    // the restore the rectangle would be blue.
    wmf.record(selectObject, {0}).record(saveDc, {}).record(selectObject, {1}).record(restoreDc, {w(-1)});
    wmf.record(rectangle, {60, 60, 10, 10});
    EXPECT_EQ(play(metafileOf(wmf)).pixel(70, 70), qRgb(255, 0, 0));
}

TEST(MetafilePainter, ARecordWhoseSizeLiesEndsThePlaying) {
    WmfWriter wmf;
    wmf.record(setWindowExt, {100, 200});
    Bytes lying;
    // Claims 65536 words, far more than the metafile holds, though only this size and a function
    // number are written. The player must stop here and give the reason.
    append32(lying, 0x10000);
    append16(lying, rectangle);
    wmf.raw(lying).record(rectangle, {60, 60, 10, 10});
    std::string reason;
    const QImage image = play(metafileOf(wmf), &reason);
    EXPECT_NE(reason.find("claims 65536 words"), std::string::npos) << reason;
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));
}

TEST(MetafilePainter, UnknownAndShortRecordsAreSkipped) {
    WmfWriter wmf;
    // Both records state their true size, so the player can step over the unknown function and
    // over the rectangle with two of its four words. The red rectangle drawn afterwards shows that
    // it went on, and the empty reason that neither counts as a stop.
    wmf.record(setWindowExt, {100, 200}).record(0x0999, {1, 2, 3}).record(rectangle, {60, 60});
    wmf.record(createBrush, std::vector<std::uint16_t>{0} + colourRef(255, 0, 0) + std::vector<std::uint16_t>{0});
    wmf.record(selectObject, {0}).record(rectangle, {60, 60, 10, 10});
    std::string reason;
    EXPECT_EQ(play(metafileOf(wmf), &reason).pixel(70, 70), qRgb(255, 0, 0));
    EXPECT_EQ(reason, "");
}

}  // namespace
}  // namespace help::picture

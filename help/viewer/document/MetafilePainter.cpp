/*
 * Plays the records of a Windows metafile onto a QPainter, fitted to a target rectangle.
 * paintMetafile() makes a Player, whose play() reads the records in turn, finds each one's handler
 * in recordHandlers, and calls it once applyState() has carried m_state over to the painter.
 * Handlers change the state, fill or empty the object table, or draw. Shapes are given to the
 * painter in logical units and mapped by its transform, while text is placed in the painter's own
 * units. The clip lives in the painter alone, so the saved states and the painter's saves must go
 * up and down together.
 */
#include "help/viewer/document/MetafilePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "help/format/CodePages.h"
#include "help/picture/DeviceIndependentBitmap.h"
#include "help/picture/MetafilePicture.h"
#include "help/picture/WmfRecords.h"

namespace help::viewer {

namespace {

using help::picture::WmfRecord;

// The values between mmText and mmIsotropic are the modes of fixed scale; the code tests for them
// by range, so the numbers matter.
enum MapMode : int { mmText = 1, mmIsotropic = 7, mmAnisotropic = 8 };

// The GDI objects a metafile creates, kept in its object table by index.
struct FontChoice {
    int height = 0;        // logical units: < 0 the character height, > 0 the cell height, 0 the default
    int escapement = 0;    // tenths of a degree, anticlockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;       // a Windows charset byte: the code page of the text drawn
    QString face;
};
struct OtherObject {};     // palettes, regions, old pattern brushes: they hold a slot
using GdiObject = std::variant<QPen, QBrush, FontChoice, OtherObject>;

// The device context state that SaveDC keeps and RestoreDC brings back.
struct DcState {
    int mapMode = mmAnisotropic;
    QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
    // Width 0 is Qt's cosmetic pen: a line one pixel wide whatever the mapping.
    QPen pen{QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QBrush brush{Qt::white};
    FontChoice font;
    QColor textColour{Qt::black}, backgroundColour{Qt::white};
    bool opaqueBackground = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int rop2 = 13;         // R2_COPYPEN
    QPointF position;      // the current position of MoveTo and LineTo
};

// Slots beyond this are not made: a real metafile uses tens.
constexpr std::size_t maximumObjects = 4096;
// Each save copies a DcState and a painter state, so a file that saves without end is held to this
// many.
constexpr int maximumSavedStates = 1024;

// Red is in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
QColor colourAt(const WmfRecord& record, std::size_t index) {
    const std::uint32_t ref = record.dword(index);
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>(ref >> 8 & 0xFF), static_cast<int>(ref >> 16 & 0xFF));
}

QPointF pointAt(const WmfRecord& record, std::size_t index) {  // x then y
    return QPointF(record.signedWord(index), record.signedWord(index + 1));
}

// Rectangles are stored bottom, right, top, left from `index` on.
QRectF rectangleAt(const WmfRecord& record, std::size_t index) {
    // The corners may come either way round, so the result is normalised: top 100 and bottom 20
    // become y 20 with height 80.
    const double bottom = record.signedWord(index), right = record.signedWord(index + 1);
    const double top = record.signedWord(index + 2), left = record.signedWord(index + 3);
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// Text in the code page of the font's charset (charset 0: Windows Western).
QString textOf(std::span<const std::uint8_t> bytes, int charset) {
    const help::TextDecoder decoder(help::codePageFor(static_cast<std::uint16_t>(charset), std::nullopt));
    return QString::fromStdString(
        decoder.toUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

QPainter::CompositionMode modeOfRop2(int rop2) {
    switch (rop2) {
    case 4: return QPainter::RasterOp_NotSource;                   // R2_NOTCOPYPEN
    case 6: return QPainter::RasterOp_NotDestination;              // R2_NOT
    case 7: return QPainter::RasterOp_SourceXorDestination;        // R2_XORPEN
    case 9: return QPainter::RasterOp_SourceAndDestination;        // R2_MASKPEN
    case 10: return QPainter::RasterOp_NotSourceXorDestination;    // R2_NOTXORPEN
    case 11: return QPainter::CompositionMode_Destination;         // R2_NOP
    case 15: return QPainter::RasterOp_SourceOrDestination;        // R2_MERGEPEN
    default: return QPainter::CompositionMode_SourceOver;          // R2_COPYPEN and the rarer ones
    }
}

// Ternary raster operations of the blits and PatBlt that help pictures use.
enum : std::uint32_t {
    srcCopy = 0x00CC0020, srcAnd = 0x008800C6, srcPaint = 0x00EE0086, srcInvert = 0x00660046,
    notSrcCopy = 0x00330008, patCopy = 0x00F00021, patInvert = 0x005A0049, dstInvert = 0x00550009,
    blackness = 0x00000042, whiteness = 0x00FF0062,
};

// srcCopy, patCopy, blackness and whiteness reach the default. For fills, it is the colour chosen
// in fillWithRop that tells them apart.
QPainter::CompositionMode modeOfRop3(std::uint32_t rop) {
    switch (rop) {
    case srcAnd: return QPainter::RasterOp_SourceAndDestination;
    case srcPaint: return QPainter::RasterOp_SourceOrDestination;
    case srcInvert:
    case patInvert: return QPainter::RasterOp_SourceXorDestination;
    case notSrcCopy: return QPainter::RasterOp_NotSource;
    case dstInvert: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The source rows are packed, row y starting at pixel y * width, while the image may space its
// rows differently; hence the copy row by row through scanLine.
QImage imageOf(const help::picture::Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(bitmap.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width),
                    bitmap.width, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

// Holds the device context of one playing. It keeps references to the painter and the metafile,
// which must outlive it. The state and the object table are not reset when play() ends, so each
// playing needs a new Player.
class Player {
public:
    Player(QPainter& painter, const help::picture::Metafile& metafile, const QRectF& target);
    std::string play();

    // These records store y before x, so the point is read and then swapped. The points of
    // polygons are stored x first and are not.
    void setWindowOrg(const WmfRecord& r) { m_state.windowOrg = pointAt(r, 0).transposed(); }
    void setWindowExt(const WmfRecord& r) { setExtent(m_state.windowExt, pointAt(r, 0).transposed()); }
    void setViewportOrg(const WmfRecord& r) { m_state.viewportOrg = pointAt(r, 0).transposed(); }
    void setViewportExt(const WmfRecord& r) { setExtent(m_state.viewportExt, pointAt(r, 0).transposed()); }
    void offsetWindowOrg(const WmfRecord& r) { m_state.windowOrg += pointAt(r, 0).transposed(); }
    void scaleWindowExt(const WmfRecord& r);
    // A mode outside 1 to 8 is kept as it stands; logicalToPainter() then finds no case for it and
    // uses a scale of 1.
    void setMapMode(const WmfRecord& r) { m_state.mapMode = r.signedWord(0); }
    void saveDc(const WmfRecord&);
    void restoreDc(const WmfRecord& r);
    void createPen(const WmfRecord& r);
    void createBrush(const WmfRecord& r);
    void createPatternBrush(const WmfRecord& r);
    void createFont(const WmfRecord& r);
    // The object is never drawn with, but later records name objects by slot number: without it
    // the next pen or brush would land in the wrong slot.
    void createOther(const WmfRecord&) { create(OtherObject{}); }
    void selectObject(const WmfRecord& r);
    void deleteObject(const WmfRecord& r);
    void setTextColour(const WmfRecord& r) { m_state.textColour = colourAt(r, 0); }
    void setBackgroundColour(const WmfRecord& r) { m_state.backgroundColour = colourAt(r, 0); }
    // 2 is GDI's OPAQUE; any other value counts as transparent.
    void setBackgroundMode(const WmfRecord& r) { m_state.opaqueBackground = r.word(0) == 2; }
    void setTextAlign(const WmfRecord& r) { m_state.textAlign = r.word(0); }
    // 2 is GDI's WINDING; any other value fills by the odd-even rule.
    void setFillMode(const WmfRecord& r) { m_state.fillRule = r.word(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void setRop2(const WmfRecord& r) { m_state.rop2 = r.word(0); }
    void moveTo(const WmfRecord& r) { m_state.position = pointAt(r, 0).transposed(); }
    void lineTo(const WmfRecord& r);
    void polyline(const WmfRecord& r);
    void polygon(const WmfRecord& r);
    void polyPolygon(const WmfRecord& r);
    void rectangle(const WmfRecord& r);
    void roundRect(const WmfRecord& r);
    void ellipse(const WmfRecord& r);
    void arc(const WmfRecord& r) { arcShape(r, ArcShape::Arc); }
    void pie(const WmfRecord& r) { arcShape(r, ArcShape::Pie); }
    void chord(const WmfRecord& r) { arcShape(r, ArcShape::Chord); }
    void setPixel(const WmfRecord& r);
    void textOut(const WmfRecord& r);
    void extTextOut(const WmfRecord& r);
    void patBlt(const WmfRecord& r);
    void stretchDib(const WmfRecord& r);
    void dibStretchBlt(const WmfRecord& r);
    void dibBitBlt(const WmfRecord& r);
    void intersectClip(const WmfRecord& r);
    void excludeClip(const WmfRecord& r);

private:
    enum class ArcShape { Arc, Pie, Chord };
    // An extent with a zero in either direction is ignored whole, since logicalToPainter() divides
    // by the window extent. Negative values are kept: they turn the axis round.
    static void setExtent(QPointF& extent, QPointF value) {
        if (value.x() != 0 && value.y() != 0) extent = value;
    }
    QTransform logicalToPainter() const;
    void applyState();
    void create(GdiObject object);
    std::optional<QPolygonF> points(const WmfRecord& r, std::size_t countIndex) const;
    void arcShape(const WmfRecord& r, ArcShape shape);
    void drawText(QPointF at, const QString& text, std::span<const std::uint8_t> advances, std::optional<QRectF> opaque,
                  std::optional<QRectF> clip);
    void fillWithRop(const QRectF& rect, std::uint32_t rop);
    void blit(const WmfRecord& r, std::uint32_t rop, QRectF source, QRectF destination, std::size_t dibWord);

    QPainter& m_painter;
    const help::picture::Metafile& m_metafile;
    QTransform m_base;          // the painter's own transform when play began
    // From reference pixels to the target rectangle; set in the constructor and the same for the
    // whole playing.
    QTransform m_referenceToPainter;
    DcState m_state;
    // One entry for each painter save made by saveDc(), so that both can be undone in step.
    std::vector<DcState> m_saved;
    // The index is the number that select and delete records use. A deleted object leaves an empty
    // slot, so that those after it keep their numbers.
    std::vector<std::optional<GdiObject>> m_objects;
};

using Handler = void (Player::*)(const WmfRecord&);
struct RecordHandler {
    std::uint16_t function;
    // Covers the words a handler reads before any check of its own; handlers of records of varying
    // length test the rest themselves.
    std::size_t minimumWords;   // records with fewer parameter words are skipped
    Handler handle;
};

// The records played, by WMF function number; the rest are skipped.
constexpr std::array recordHandlers{
    RecordHandler{0x001E, 0, &Player::saveDc},
    RecordHandler{0x0127, 1, &Player::restoreDc},
    RecordHandler{0x020B, 2, &Player::setWindowOrg},
    RecordHandler{0x020C, 2, &Player::setWindowExt},
    RecordHandler{0x020D, 2, &Player::setViewportOrg},
    RecordHandler{0x020E, 2, &Player::setViewportExt},
    RecordHandler{0x020F, 2, &Player::offsetWindowOrg},
    RecordHandler{0x0410, 4, &Player::scaleWindowExt},
    RecordHandler{0x0103, 1, &Player::setMapMode},
    RecordHandler{0x02FA, 5, &Player::createPen},
    RecordHandler{0x02FC, 4, &Player::createBrush},
    RecordHandler{0x0142, 2, &Player::createPatternBrush},
    RecordHandler{0x02FB, 9, &Player::createFont},
    RecordHandler{0x00F7, 0, &Player::createOther},      // CreatePalette
    RecordHandler{0x01F9, 0, &Player::createOther},      // CreatePatternBrush from an old bitmap
    RecordHandler{0x06FF, 0, &Player::createOther},      // CreateRegion
    RecordHandler{0x012D, 1, &Player::selectObject},
    RecordHandler{0x01F0, 1, &Player::deleteObject},
    RecordHandler{0x0209, 2, &Player::setTextColour},
    RecordHandler{0x0201, 2, &Player::setBackgroundColour},
    RecordHandler{0x0102, 1, &Player::setBackgroundMode},
    RecordHandler{0x012E, 1, &Player::setTextAlign},
    RecordHandler{0x0106, 1, &Player::setFillMode},
    RecordHandler{0x0104, 1, &Player::setRop2},
    RecordHandler{0x0214, 2, &Player::moveTo},
    RecordHandler{0x0213, 2, &Player::lineTo},
    RecordHandler{0x0325, 1, &Player::polyline},
    RecordHandler{0x0324, 1, &Player::polygon},
    RecordHandler{0x0538, 1, &Player::polyPolygon},
    RecordHandler{0x041B, 4, &Player::rectangle},
    RecordHandler{0x061C, 6, &Player::roundRect},
    RecordHandler{0x0418, 4, &Player::ellipse},
    RecordHandler{0x0817, 8, &Player::arc},
    RecordHandler{0x081A, 8, &Player::pie},
    RecordHandler{0x0830, 8, &Player::chord},
    RecordHandler{0x041F, 4, &Player::setPixel},
    RecordHandler{0x0521, 3, &Player::textOut},
    RecordHandler{0x0A32, 4, &Player::extTextOut},
    RecordHandler{0x061D, 6, &Player::patBlt},
    RecordHandler{0x0F43, 11, &Player::stretchDib},
    RecordHandler{0x0B41, 10, &Player::dibStretchBlt},
    RecordHandler{0x0940, 8, &Player::dibBitBlt},
    RecordHandler{0x0416, 4, &Player::intersectClip},
    RecordHandler{0x0415, 4, &Player::excludeClip},
};

// The size the picture was made at, in its reference pixels: the picture's
// own size, else the first window extent its records set.
QSizeF referenceSize(const help::picture::Metafile& metafile) {
    if (metafile.width > 0 && metafile.height > 0) return QSizeF(metafile.width, metafile.height);
    // This is a walk of its own, before playing; it draws nothing and leaves the reader that
    // play() uses untouched.
    help::picture::WmfRecords records(metafile.records);
    while (const auto record = records.next())
        if (record->function == 0x020C && record->words() >= 2 && record->signedWord(0) != 0 &&
            record->signedWord(1) != 0)
            return QSizeF(std::abs(record->signedWord(1)), std::abs(record->signedWord(0)));
    // Any size above zero will do here: it keeps the constructor from dividing by zero.
    return QSizeF(1, 1);
}

Player::Player(QPainter& painter, const help::picture::Metafile& metafile, const QRectF& target)
    : m_painter(painter), m_metafile(metafile), m_base(painter.transform()) {
    const QSizeF reference = referenceSize(metafile);
    // Scales first, then moves. A reference of 200 by 100 shown in a target at (10, 20) of 400 by
    // 200 has scale 2, and the reference point (50, 30) lands at (110, 80).
    m_referenceToPainter = QTransform::fromScale(target.width() / reference.width(), target.height() / reference.height()) *
                           QTransform::fromTranslate(target.left(), target.top());
    m_state.mapMode = metafile.mappingMode >= mmText && metafile.mappingMode <= mmAnisotropic ? metafile.mappingMode
                                                                                              : mmAnisotropic;
    // With both extents equal, a logical unit is one reference pixel until a record says
    // otherwise. A window extent of 1000 set on a reference width of 200 then gives a scale of
    // 0.2.
    m_state.windowExt = m_state.viewportExt = QPointF(reference.width(), reference.height());
    // The fixed modes other than MM_TEXT count y upwards: the picture's
    // origin is then its bottom left corner.
    if (m_state.mapMode != mmText && m_state.mapMode < mmIsotropic) m_state.viewportOrg = QPointF(0, reference.height());
}

// Builds the whole way from logical units to the painter's device: mapping mode, then target
// rectangle, then the transform the caller had set. Qt applies the left factor of a product first,
// so the order of the factors must stay.
QTransform Player::logicalToPainter() const {
    double sx = 1, sy = 1;
    if (m_state.mapMode == mmIsotropic || m_state.mapMode == mmAnisotropic) {
        sx = m_state.viewportExt.x() / m_state.windowExt.x();
        sy = m_state.viewportExt.y() / m_state.windowExt.y();
        if (m_state.mapMode == mmIsotropic) {
            // Both directions take the smaller scale but keep their own signs: 0.5 and -0.2 become
            // 0.2 and -0.2.
            const double scale = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(scale, sx);
            sy = std::copysign(scale, sy);
        }
    } else if (m_state.mapMode > mmText && m_state.mapMode < mmIsotropic) {
        // Measures an extent of 2^20 units and divides, to get the fraction of a pixel that one
        // unit takes. The y scale is its negative, as these modes count y upwards.
        sx = help::picture::pixelsOfExtent(m_state.mapMode, 1 << 20) / double(1 << 20);
        sy = -sx;
    }
    // The window origin lands on the viewport origin. With window origin 100, scale 0.5 and
    // viewport origin 10, logical x 120 goes to 120 * 0.5 + 10 - 50 = 20.
    const QTransform world(sx, 0, 0, sy, m_state.viewportOrg.x() - m_state.windowOrg.x() * sx,
                           m_state.viewportOrg.y() - m_state.windowOrg.y() * sy);
    return world * m_referenceToPainter * m_base;
}

// Runs before each record played and sets everything anew, so a handler may change the painter's
// pen or composition mode without putting it back. The clip is not set here: it stays in the
// painter from record to record.
void Player::applyState() {
    m_painter.setTransform(logicalToPainter());
    m_painter.setPen(m_state.pen);
    m_painter.setBrush(m_state.brush);
    m_painter.setBackground(m_state.backgroundColour);
    m_painter.setBackgroundMode(m_state.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setCompositionMode(modeOfRop2(m_state.rop2));
}

// Plays the records to the end or to where the reader stops, and returns the reader's reason for
// stopping. The outer save and restore give the caller its painter back as it was.
std::string Player::play() {
    help::picture::WmfRecords records(m_metafile.records);
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    while (const auto record = records.next()) {
        const auto handler = std::find_if(recordHandlers.begin(), recordHandlers.end(),
                                          [&](const RecordHandler& h) { return h.function == record->function; });
        // An unknown or too short record is passed over, and playing goes on with the next.
        if (handler == recordHandlers.end() || record->words() < handler->minimumWords) continue;
        applyState();
        (this->*handler->handle)(*record);
    }
    // A metafile may end with saves still open. Their painter states are taken off first, or the
    // restore below would undo the latest of them instead of the save made at the start of play().
    while (!m_saved.empty()) {
        m_saved.pop_back();
        m_painter.restore();
    }
    m_painter.restore();
    return records.stopReason();
}

void Player::scaleWindowExt(const WmfRecord& r) {
    // Each denominator comes before its numerator, and y before x. An extent of 1000 scaled by 3
    // over 2 becomes 1500; a numerator of 0 gives an extent of 0, which setExtent() refuses.
    const double yDenominator = r.signedWord(0), yNumerator = r.signedWord(1);
    const double xDenominator = r.signedWord(2), xNumerator = r.signedWord(3);
    if (xDenominator == 0 || yDenominator == 0) return;
    setExtent(m_state.windowExt, QPointF(m_state.windowExt.x() * xNumerator / xDenominator,
                                         m_state.windowExt.y() * yNumerator / yDenominator));
}

void Player::saveDc(const WmfRecord&) {
    // The test comes before both saves, so that at the limit neither is made and the two stacks
    // stay equally deep.
    if (static_cast<int>(m_saved.size()) >= maximumSavedStates) return;
    m_saved.push_back(m_state);
    // The painter is saved as well for the sake of its clip, which m_state does not hold.
    m_painter.save();
}

// A negative level counts back from the latest save; a positive one names
// the save by its number from the first.
void Player::restoreDc(const WmfRecord& r) {
    const int level = r.signedWord(0);
    const int depth = static_cast<int>(m_saved.size());
    // `keep` is the index of the save to bring back. With three saves, level -1 gives 2, the
    // latest, and level 1 gives 0, the first. Level 0 gives -1 and is ignored.
    const int keep = level < 0 ? depth + level : level - 1;
    if (keep < 0 || keep >= depth) return;
    // Saves made after the wanted one are dropped, each with its painter state; the wanted one is
    // then used up too, leaving `keep` saves.
    while (static_cast<int>(m_saved.size()) > keep + 1) {
        m_saved.pop_back();
        m_painter.restore();
    }
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter.restore();
}

void Player::create(GdiObject object) {
    // A new object takes the lowest empty slot, as in GDI, because the metafile's later records
    // count on that number. With slots 0 to 2 in use and 1 deleted, the next object becomes 1.
    // When the table is full, the object is dropped.
    const auto free = std::find(m_objects.begin(), m_objects.end(), std::nullopt);
    if (free != m_objects.end()) {
        *free = std::move(object);
    } else if (m_objects.size() < maximumObjects) {
        m_objects.emplace_back(std::move(object));
    }
}

void Player::createPen(const WmfRecord& r) {
    // Indexed by GDI's pen style: 5 is the null pen, and 6, the pen inside the frame, is drawn
    // solid.
    static constexpr std::array<Qt::PenStyle, 7> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                        Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    // The line style is in the low four bits; the bits above it are ignored, and every pen gets
    // round caps and joins.
    const unsigned style = r.word(0) & 0x0F;
    // The width is a point, x then y, of which x is used; the colour follows from word 3 on.
    const int width = std::abs(r.signedWord(1));
    create(QPen(QBrush(colourAt(r, 3)), width, style < styles.size() ? styles[style] : Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
}

void Player::createBrush(const WmfRecord& r) {
    static constexpr std::array<Qt::BrushStyle, 6> hatches{Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                           Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Style 2 is a hatched brush. A hatch number outside the table, or any other style but null,
    // gives a solid brush of the record's colour.
    const std::uint16_t style = r.word(0);
    const std::uint16_t hatch = r.word(3);
    if (style == 1)  // BS_NULL
        create(QBrush(Qt::NoBrush));
    else if (style == 2 && hatch < hatches.size())
        create(QBrush(colourAt(r, 1), hatches[hatch]));
    else
        create(QBrush(colourAt(r, 1)));
}

void Player::createPatternBrush(const WmfRecord& r) {
    // The failure is caught here rather than in paintMetafile(), where it would end the playing.
    try {
        create(QBrush(imageOf(help::picture::decodePackedDib(r.bytesFrom(2)))));
    } catch (const help::picture::BadPicture&) {
        create(QBrush(Qt::gray));  // the slot is still taken, as the metafile counts on it
    }
}

void Player::createFont(const WmfRecord& r) {
    FontChoice font;
    font.height = r.signedWord(0);
    font.escapement = r.signedWord(2);
    font.weight = r.signedWord(4);
    // Two flags share the word, italic in the low byte and underline in the high one: 0x0100 is
    // underlined but not italic.
    const std::uint16_t italicUnderline = r.word(5);
    font.italic = (italicUnderline & 0xFF) != 0;
    font.underline = (italicUnderline >> 8) != 0;
    font.strikeOut = (r.word(6) & 0xFF) != 0;
    // The charset is the high byte of the word whose low byte is the strike-out flag.
    font.charset = r.word(6) >> 8;
    // The face name ends at its first zero byte, or after 32 bytes, or with the record, whichever
    // comes first.
    const auto name = r.bytesFrom(9).first(std::min<std::size_t>(32, r.bytesFrom(9).size()));
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    // The name is read as charset 0, whatever charset the font has for its text.
    font.face = textOf(std::span<const std::uint8_t>(name.begin(), end), 0);
    create(font);
}

void Player::selectObject(const WmfRecord& r) {
    const std::uint16_t index = r.word(0);
    // A number with no object behind it leaves the present selection as it is.
    if (index >= m_objects.size() || !m_objects[index]) return;
    const GdiObject& object = *m_objects[index];
    // The state takes a copy, so deleting the object later does not disturb what is selected.
    if (const auto* pen = std::get_if<QPen>(&object)) m_state.pen = *pen;
    else if (const auto* brush = std::get_if<QBrush>(&object)) m_state.brush = *brush;
    else if (const auto* font = std::get_if<FontChoice>(&object)) m_state.font = *font;
}

void Player::deleteObject(const WmfRecord& r) {
    const std::uint16_t index = r.word(0);
    // The slot is emptied, not erased: erasing would shift the numbers of the objects after it.
    if (index < m_objects.size()) m_objects[index].reset();
}

void Player::lineTo(const WmfRecord& r) {
    const QPointF to = pointAt(r, 0).transposed();
    m_painter.drawLine(m_state.position, to);
    m_state.position = to;
}

// The points of a record holding a count at `countIndex` and x, y pairs
// after it; nothing when the count claims more than the record holds.
std::optional<QPolygonF> Player::points(const WmfRecord& r, std::size_t countIndex) const {
    const std::size_t count = r.word(countIndex);
    // Checked before any point is read: a count of 3 in word 0 needs 1 + 3 * 2 = 7 words.
    if (countIndex + 1 + count * 2 > r.words()) return std::nullopt;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) polygon << pointAt(r, countIndex + 1 + i * 2);
    return polygon;
}

void Player::polyline(const WmfRecord& r) {
    if (const auto polygon = points(r, 0)) m_painter.drawPolyline(*polygon);
}

void Player::polygon(const WmfRecord& r) {
    // The fill rule goes along as an argument, since a QPainter keeps none in its state.
    if (const auto polygon = points(r, 0)) m_painter.drawPolygon(*polygon, m_state.fillRule);
}

void Player::polyPolygon(const WmfRecord& r) {
    const std::size_t polygons = r.word(0);
    if (1 + polygons > r.words()) return;
    // The counts of all polygons come first, then their points end to end. For two polygons of 4
    // and 3 points, the counts are words 1 and 2, and the points start at words 3 and 11.
    std::size_t next = 1 + polygons;
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    for (std::size_t i = 0; i < polygons; ++i) {
        const std::size_t count = r.word(1 + i);
        // Drawing waits until the path is complete, so a record that claims too many points draws
        // nothing at all.
        if (next + count * 2 > r.words()) return;
        QPolygonF polygon;
        for (std::size_t p = 0; p < count; ++p) polygon << pointAt(r, next + p * 2);
        path.addPolygon(polygon);
        path.closeSubpath();
        next += count * 2;
    }
    // The polygons go in one path, so that the fill rule works across them and one can cut a hole
    // in another.
    m_painter.drawPath(path);
}

void Player::rectangle(const WmfRecord& r) {
    m_painter.drawRect(rectangleAt(r, 0));
}

void Player::roundRect(const WmfRecord& r) {
    // The record gives the full width and height of the corner's ellipse and Qt takes radii, so a
    // corner width of 20 becomes a radius of 10.
    const double cornerHeight = std::abs(r.signedWord(0)), cornerWidth = std::abs(r.signedWord(1));
    m_painter.drawRoundedRect(rectangleAt(r, 2), cornerWidth / 2, cornerHeight / 2, Qt::AbsoluteSize);
}

void Player::ellipse(const WmfRecord& r) {
    m_painter.drawEllipse(rectangleAt(r, 0));
}

// An arc runs anticlockwise on the ellipse inside the rectangle, from where
// the line from its centre to the start point crosses it to where the line
// to the end point does.
void Player::arcShape(const WmfRecord& r, ArcShape shape) {
    // The end point is stored before the start point, and the rectangle follows both.
    const QPointF end = pointAt(r, 0).transposed();
    const QPointF start = pointAt(r, 2).transposed();
    const QRectF box = rectangleAt(r, 4);
    if (box.width() <= 0 || box.height() <= 0) return;
    const QPointF centre = box.center();
    // Dividing by the box's sides turns the ellipse into a circle, which is how Qt counts arc
    // angles; y is negated because those run anticlockwise while y runs down. In a box of 200 by
    // 100, a point 100 right of and 50 above the centre is at 45 degrees.
    const auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - centre.y()) / box.height(), (p.x() - centre.x()) / box.width()) * 180 /
               std::numbers::pi;
    };
    const double from = angle(start);
    double sweep = angle(end) - from;
    // Keeps the sweep anticlockwise across the jump at 180 degrees: from 170 to -170 gives -340,
    // hence 20. When both points lie in the same direction, the sweep is the full 360.
    if (sweep <= 0) sweep += 360;
    QPainterPath path;
    // From the centre, arcTo() first draws a line out to the arc and closing draws the one back: a
    // pie. The others start on the arc, and closing then gives the straight side of the chord.
    if (shape == ArcShape::Pie) path.moveTo(centre);
    else path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    // An open arc has no inside, and drawPath() would fill it with the brush, so its line alone is
    // drawn.
    if (shape == ArcShape::Arc) {
        m_painter.strokePath(path, m_state.pen);
        return;
    }
    path.closeSubpath();
    m_painter.drawPath(path);
}

void Player::setPixel(const WmfRecord& r) {
    // The pixel is a square of one logical unit, so it grows and shrinks with the picture.
    m_painter.fillRect(QRectF(pointAt(r, 2).transposed(), QSizeF(1, 1)), colourAt(r, 0));
}

void Player::textOut(const WmfRecord& r) {
    const std::size_t length = r.word(0);
    // The text is padded to whole words, and y and x come after it. Five characters take three
    // words, so y is word 4 and x word 5, and the record needs six.
    const std::size_t textWords = (length + 1) / 2;
    if (1 + textWords + 2 > r.words()) return;
    const QPointF at(r.signedWord(1 + textWords + 1), r.signedWord(1 + textWords));
    drawText(at, textOf(r.bytesFrom(1).first(length), m_state.font.charset), {}, std::nullopt, std::nullopt);
}

void Player::extTextOut(const WmfRecord& r) {
    constexpr std::uint16_t opaque = 0x0002, clipped = 0x0004;
    const QPointF at(r.signedWord(1), r.signedWord(0));
    const std::size_t length = r.word(2);
    const std::uint16_t options = r.word(3);
    std::size_t next = 4;
    std::optional<QRectF> rect;
    // The rectangle is present only when one of these options is set; without it the text starts
    // at word 4 instead of 8.
    if (options & (opaque | clipped)) {
        if (r.words() < 8) return;
        rect = QRectF(QPointF(r.signedWord(4), r.signedWord(5)), QPointF(r.signedWord(6), r.signedWord(7))).normalized();
        next = 8;
    }
    const std::size_t textWords = (length + 1) / 2;
    if (next + textWords > r.words()) return;
    // The advances take one word a character and may be absent. With no rectangle and 5
    // characters, the text fills words 4 to 6 and the advances words 7 to 11; a shorter record is
    // drawn with the font's own widths.
    const auto advances = next + textWords + length <= r.words() ? r.bytesFrom(next + textWords).first(length * 2)
                                                                 : std::span<const std::uint8_t>{};
    drawText(at, textOf(r.bytesFrom(next).first(length), m_state.font.charset), advances, options & opaque ? rect : std::nullopt,
             options & clipped ? rect : std::nullopt);
}

// Text is drawn upright in the painter's own coordinates, at the place and
// size the logical mapping gives: a mapping with y upwards does not turn it
// over. `advances`: a little-endian word a character, in logical units.
void Player::drawText(QPointF at, const QString& text, std::span<const std::uint8_t> advances,
                      std::optional<QRectF> opaque, std::optional<QRectF> clip) {
    // Centre (6) contains the bit of right (2), and baseline (24) that of bottom (8). The tests
    // below therefore ask for the larger value whole, and first.
    constexpr int updateCurrentPosition = 1, alignCentre = 6, alignRight = 2, alignBottom = 8, alignBaseline = 24;
    const QTransform toPainter = logicalToPainter();
    // The lengths of the mapped unit vectors give the scales without sign, and hold even when the
    // caller's painter is turned.
    const double scaleX = std::hypot(toPainter.m11(), toPainter.m12());
    const double scaleY = std::hypot(toPainter.m21(), toPainter.m22());
    if (m_state.textAlign & updateCurrentPosition) at = m_state.position;
    m_painter.save();
    // The rectangle is in logical units, so the fill and the clip must come while the painter
    // still has the logical transform, before it is replaced below.
    if (opaque) m_painter.fillRect(*opaque, m_state.backgroundColour);
    if (clip) m_painter.setClipRect(*clip, Qt::IntersectClip);

    QFont font(m_state.font.face);
    font.setItalic(m_state.font.italic);
    font.setUnderline(m_state.font.underline);
    font.setStrikeOut(m_state.font.strikeOut);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(m_state.font.weight == 0 ? 400 : m_state.font.weight, 100, 900)));
    const double logicalHeight = std::abs(m_state.font.height);
    // Height 0 asks for a default, 12 pixels here. Other sizes are kept at 1 or more, as
    // setPixelSize() needs a size above zero.
    const double pixels = logicalHeight == 0 ? 12.0 : std::max(1.0, logicalHeight * scaleY);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    if (m_state.font.height > 0) {  // a cell height: the em is what is left after the leading
        // The font is tried at the cell height and then shrunk by the ratio found. If a cell of 20
        // pixels gives a font 25 high, the size becomes 20 * 20 / 25 = 16.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * pixels / cell))));
    }
    const QFontMetricsF metrics(font);

    std::vector<double> offsets;  // painter pixels from the start, one a character
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets.push_back(width);
        const std::size_t byte = static_cast<std::size_t>(i) * 2;
        // An advance is a signed logical distance and is scaled to pixels; a character beyond the
        // end of the list takes the font's own width.
        width += byte + 1 < advances.size() ? static_cast<std::int16_t>(advances[byte] | advances[byte + 1] << 8) * scaleX
                                            : metrics.horizontalAdvance(text.at(i));
    }
    // `dy` is the baseline's distance below the reference point. The default is top alignment,
    // which puts the baseline one ascent down.
    double dx = 0, dy = metrics.ascent();
    if ((m_state.textAlign & alignCentre) == alignCentre) dx = -width / 2;
    else if (m_state.textAlign & alignRight) dx = -width;
    if ((m_state.textAlign & alignBaseline) == alignBaseline) dy = 0;
    else if (m_state.textAlign & alignBottom) dy = -metrics.descent();

    // From here on the units are the caller's. The move comes before the turn, so that the text
    // turns about its reference point.
    m_painter.setTransform(m_base);
    m_painter.translate(toPainter.map(at));
    // Qt turns clockwise for positive angles, so an escapement of 900 becomes -90 degrees and the
    // text runs upwards.
    m_painter.rotate(-m_state.font.escapement / 10.0);
    m_painter.setFont(font);
    m_painter.setCompositionMode(modeOfRop2(m_state.rop2));
    // Where an opaque rectangle was given it is already filled, and the box behind the text is
    // left out.
    if (m_state.opaqueBackground && !opaque)
        m_painter.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), m_state.backgroundColour);
    m_painter.setPen(m_state.textColour);
    // Without advances the string is drawn whole, and Qt may kern and shape it; with them each
    // character goes to its own offset.
    if (advances.empty()) {
        m_painter.drawText(QPointF(dx, dy), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            m_painter.drawText(QPointF(dx + offsets[static_cast<std::size_t>(i)], dy), QString(text.at(i)));
    }
    m_painter.restore();
    // The position is kept in logical units, so the width is divided by the scale: 60 pixels at
    // 0.5 move it by 120. With a negative window extent the text runs towards smaller x. The small
    // lower bound avoids dividing by zero.
    if (m_state.textAlign & updateCurrentPosition)
        m_state.position = at + QPointF(width / std::max(scaleX, 1e-9) * (m_state.windowExt.x() < 0 ? -1 : 1), 0);
}

void Player::fillWithRop(const QRectF& rect, std::uint32_t rop) {
    // For dstInvert the mode turns the pixels beneath over whatever the source, so the white given
    // below merely covers the rectangle. The remaining codes combine the selected brush with what
    // is there.
    m_painter.setCompositionMode(modeOfRop3(rop));
    if (rop == blackness) m_painter.fillRect(rect, Qt::black);
    else if (rop == whiteness) m_painter.fillRect(rect, Qt::white);
    else if (rop == dstInvert) m_painter.fillRect(rect, Qt::white);
    else m_painter.fillRect(rect, m_state.brush);
}

void Player::patBlt(const WmfRecord& r) {
    // Stored height, width, y, x from word 2 on, after the raster operation. A negative size
    // reaches left or up from the corner, which normalising turns into an ordinary rectangle.
    const QRectF rect(r.signedWord(5), r.signedWord(4), r.signedWord(3), r.signedWord(2));
    fillWithRop(rect.normalized(), r.dword(0));
}

// Draws the DIB from parameter word `dibWord` on; a source rectangle counts
// its y from the DIB's bottom row, as bottom-up DIBs are stored.
void Player::blit(const WmfRecord& r, std::uint32_t rop, QRectF source, QRectF destination, std::size_t dibWord) {
    help::picture::Bitmap bitmap;
    // A bitmap that cannot be decoded is left out, and the rest of the picture is still played.
    try {
        bitmap = help::picture::decodePackedDib(r.bytesFrom(dibWord));
    } catch (const help::picture::BadPicture&) {
        return;
    }
    // The decoded image counts rows from the top, so the source is turned over: in a bitmap of 100
    // rows, y 10 with height 30 starts at row 100 - 10 - 30 = 60.
    source.moveTop(bitmap.height - source.top() - source.height());
    m_painter.setCompositionMode(modeOfRop3(rop));
    m_painter.drawImage(destination, imageOf(bitmap), source);
}

void Player::stretchDib(const WmfRecord& r) {
    // Each rectangle is stored height, width, y, x, the source before the destination, and the
    // bitmap follows from word 11.
    const QRectF source(r.signedWord(6), r.signedWord(5), r.signedWord(4), r.signedWord(3));
    const QRectF destination(r.signedWord(10), r.signedWord(9), r.signedWord(8), r.signedWord(7));
    blit(r, r.dword(0), source, destination, 11);
}

// Without a bitmap (a record of 11 parameter words) the blit fills with the
// brush.
void Player::dibStretchBlt(const WmfRecord& r) {
    // Without a bitmap the record has one word more ahead of the destination, so its fields are
    // read one place further on than below. A record with a bitmap is longer than 11 words, as the
    // DIB's header alone takes more than one.
    if (r.words() == 11) {
        fillWithRop(QRectF(r.signedWord(10), r.signedWord(9), r.signedWord(8), r.signedWord(7)).normalized(), r.dword(0));
        return;
    }
    const QRectF source(r.signedWord(5), r.signedWord(4), r.signedWord(3), r.signedWord(2));
    const QRectF destination(r.signedWord(9), r.signedWord(8), r.signedWord(7), r.signedWord(6));
    blit(r, r.dword(0), source, destination, 10);
}

void Player::dibBitBlt(const WmfRecord& r) {
    // As in dibStretchBlt(), the form without a bitmap is known by its length, 9 words here, and
    // its fields lie one place further on.
    if (r.words() == 9) {
        fillWithRop(QRectF(r.signedWord(8), r.signedWord(7), r.signedWord(6), r.signedWord(5)).normalized(), r.dword(0));
        return;
    }
    // A single width and height serve for both source and destination: nothing is stretched.
    const double width = r.signedWord(5), height = r.signedWord(4);
    const QRectF source(r.signedWord(3), r.signedWord(2), width, height);
    const QRectF destination(r.signedWord(7), r.signedWord(6), width, height);
    blit(r, r.dword(0), source, destination, 8);
}

void Player::intersectClip(const WmfRecord& r) {
    // The clip can only shrink here. It grows again when restoreDc() brings back an earlier
    // painter state.
    m_painter.setClipRect(rectangleAt(r, 0), Qt::IntersectClip);
}

void Player::excludeClip(const WmfRecord& r) {
    QPainterPath kept;
    if (m_painter.hasClipping()) {
        kept = m_painter.clipPath();
    } else {
        // With no clip set there is nothing to cut from, so a square of two million device units,
        // mapped back to logical ones, stands for the whole surface. Starting from an empty path
        // would leave nothing visible.
        kept.addRect(logicalToPainter().inverted().mapRect(QRectF(-1e6, -1e6, 2e6, 2e6)));
    }
    QPainterPath excluded;
    excluded.addRect(rectangleAt(r, 0));
    m_painter.setClipPath(kept.subtracted(excluded));
}

}  // namespace

// The returned text is either the reader's reason for stopping or the message of a BadPicture
// thrown on the way, so the caller has one string to look at for both.
std::string paintMetafile(QPainter& painter, const help::picture::Metafile& metafile, const QRectF& target) {
    try {
        Player player(painter, metafile, target);
        return player.play();
    } catch (const help::picture::BadPicture& error) {
        return error.what();
    }
}

}  // namespace help::viewer

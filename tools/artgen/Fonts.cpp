#include "tools/artgen/Fonts.h"

#include <array>
#include <map>
#include <stdexcept>

#include <QRawFont>
#include <QTransform>

namespace discmenu::artgen {

namespace {

constexpr std::array kFontFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Italic.otf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-BoldItalic.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf",
    "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf",
    "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf",
    "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf",
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-BoldItalic.otf",
};
static_assert(kFontFiles.size() == static_cast<std::size_t>(Typeface::SerifBoldItalic) + 1);

// Outlines are taken at this size and then scaled, so that no hinting or
// rounding of small sizes reaches the artwork.
constexpr double kOutlinePixelSize = 200;

// Loaded straight from the file, past fontconfig's matching: a family such
// as DejaVu Sans has several files, and only this one is meant.
const QRawFont& rawFont(Typeface face) {
    static std::map<Typeface, QRawFont> loaded;
    if (auto found = loaded.find(face); found != loaded.end()) return found->second;
    const char* file = kFontFiles[static_cast<std::size_t>(face)];
    QRawFont font(QString::fromUtf8(file), kOutlinePixelSize, QFont::PreferNoHinting);
    if (!font.isValid()) {
        throw std::runtime_error(std::string("Cannot load font ") + file +
                                 " (is its Debian package installed?)");
    }
    return loaded.emplace(face, font).first->second;
}

// Sets `text` glyph by glyph; scaleOf(i) gives the size of character i
// relative to the outline size.
template <typename ScaleOf>
QPainterPath setGlyphs(Typeface face, const QString& text, double letterSpacing, ScaleOf scaleOf) {
    const QRawFont& font = rawFont(face);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(
        glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const double scale = scaleOf(i);
        path.addPath(QTransform().translate(pen.x(), pen.y()).scale(scale, scale)
                         .map(font.pathForGlyph(glyphs[i])));
        pen += advances[i] * scale * (letterSpacing / 100.0);
    }
    return path;
}

}  // namespace

QPainterPath textOutline(Typeface face, const QString& text, double letterSpacing) {
    return setGlyphs(face, text, letterSpacing, [](qsizetype) { return 1.0; });
}

QPainterPath tallFirstCapitals(Typeface face, const QString& text, double smallScale,
                               double letterSpacing) {
    // One glyph a character: the texts here are plain capitals and blanks.
    return setGlyphs(face, text, letterSpacing, [&](qsizetype i) {
        const bool startsWord = i == 0 || text[i - 1] == u' ';
        return startsWord ? 1.0 : smallScale;
    });
}

QPainterPath fittedTo(const QPainterPath& path, const QRectF& box) {
    const QRectF bounds = path.boundingRect();
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(box.width() / bounds.width(), box.height() / bounds.height());
    transform.translate(-bounds.left(), -bounds.top());
    return transform.map(path);
}

}  // namespace discmenu::artgen

#pragma once
// The typefaces of the artwork, each fixed to one font file of a Debian
// package (fonts-dejavu-core, fonts-liberation, fonts-urw-base35), so that a
// regeneration never depends on what fontconfig would pick. Needs a
// QGuiApplication.

#include <QPainterPath>
#include <QString>

namespace discmenu::artgen {

enum class Typeface {
    SansCondensed,      // DejaVu Sans Condensed
    SansCondensedBold,  // DejaVu Sans Condensed Bold
    SansNarrowBold,     // Nimbus Sans Narrow Bold
    Sans,               // Liberation Sans
    SansBold,           // Liberation Sans Bold
    SansItalic,         // Nimbus Sans Italic
    SansBoldItalic,     // Nimbus Sans Bold Italic
    SansHeavy,          // DejaVu Sans Bold
    Rounded,            // URW Gothic Book
    RoundedBold,        // URW Gothic Demi
    SerifHeavy,         // URW Bookman Demi
    SerifBold,          // P052 Bold
    SerifBoldItalic,    // Nimbus Roman Bold Italic
};

// The outline of `text` set in `face`, unhinted, at an arbitrary large size;
// callers fit it to a box. `letterSpacing` is in percent of the normal
// advance (100: as designed). Throws std::runtime_error naming the font file
// when it cannot be loaded.
QPainterPath textOutline(Typeface face, const QString& text, double letterSpacing = 100);

// Capitals of which the first letter of each word is full height and the
// others `smallScale` of it, standing on one baseline, as in "ATOMIC CAFE"
// with a tall A and C. `text` is given in capitals.
QPainterPath tallFirstCapitals(Typeface face, const QString& text, double smallScale,
                               double letterSpacing = 100);

// `path` scaled and moved so that its bounds are exactly `box`.
QPainterPath fittedTo(const QPainterPath& path, const QRectF& box);

}  // namespace discmenu::artgen

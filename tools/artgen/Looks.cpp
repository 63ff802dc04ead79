/*
 * Paints a word's outline onto a canvas in one of several finishes, built up as a stack of layers.
 * The base is a flat colour, a gradient stretched over the word's bounding box or a texture the
 * size of the canvas; rims, strokes, sheens and glints go on top. Later layers cover earlier ones,
 * so the order of the calls within a look is part of its result. Nothing is kept between calls:
 * the canvas carries the result, and the seed changes just the textures and the height of the
 * glints.
 */
#include "tools/artgen/Looks.h"

#include <array>
#include <initializer_list>

#include <QLinearGradient>
#include <QRadialGradient>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Textures.h"

namespace discmenu::artgen::looks {

namespace {

// An image brush tiles from the canvas origin, not from the word. The textures here are made at
// canvas size, so they map pixel to pixel and no tile seam falls inside a word.
QBrush texture(const QImage& image) { return QBrush(image); }

// A vertical gradient over the word's own height; stops at 0..1 from the top.
QLinearGradient downwards(const QPainterPath& word) {
    const QRectF box = word.boundingRect();
    return QLinearGradient(box.topLeft(), box.bottomLeft());
}

struct Stop {
    double at;      // 0 at the top of the word, 1 at its bottom
    double factor;  // brightness relative to the base colour
};

// The word filled from top to bottom with `base` lightened and darkened by `stops`.
void shadeDown(QImage& canvas, const QPainterPath& word, const QColor& base,
               std::initializer_list<Stop> stops) {
    // The gradient spans the word's own box, so a stop keeps its relative place whatever the
    // word's height. A base channel of 200 with factors 1.25 at 0 and 0.55 at 1 runs from 250 down
    // to 110.
    QLinearGradient fill = downwards(word);
    for (const Stop& stop : stops) fill.setColorAt(stop.at, scaled(base, stop.factor));
    fillPath(canvas, word, fill);
}

// A white sheen over the upper part of the word, fading downwards.
void topSheen(QImage& canvas, const QPainterPath& word, double portion, int alpha) {
    const QRectF box = word.boundingRect();
    // The gradient ends on the row where the band below is cut off, so the white has faded to
    // nothing there and the cut leaves no visible edge. A word 40 pixels high with portion 0.3 is
    // lit over its top 12 pixels.
    QLinearGradient light(box.topLeft(), QPointF(box.left(), box.top() + box.height() * portion));
    light.setColorAt(0, QColor(255, 255, 255, alpha));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    // Shrinking by 0.8 keeps the light off the edge pixels. Strokes thinner than about 1.6 pixels
    // vanish when shrunk and get no sheen.
    fillPath(canvas, rowsOf(shrunk(word, 0.8), box.top(), box.top() + box.height() * portion),
             light);
}

// Small four-pointed stars: the glints of polished surfaces.
void glints(QImage& canvas, const QPainterPath& word, const QColor& colour, int count,
            std::uint32_t seed) {
    const QRectF box = word.boundingRect();
    for (int i = 0; i < count; ++i) {
        // Centres sit in the middle of `count` equal columns: 4 glints over a width of 80 land at
        // 10, 30, 50 and 70. Their heights cycle through 0.2, 0.35 and 0.5 of the box, and the
        // seed picks where that cycle starts.
        const QPointF centre(box.left() + box.width() * (i + 0.5) / count,
                             box.top() + box.height() * (0.2 + 0.15 * ((seed + i) % 3)));
        QPainterPath star;
        const double r = 3.4;
        star.moveTo(centre + QPointF(0, -r));
        star.lineTo(centre + QPointF(0.5, -0.5));
        star.lineTo(centre + QPointF(r, 0));
        star.lineTo(centre + QPointF(0.5, 0.5));
        star.lineTo(centre + QPointF(0, r));
        star.lineTo(centre + QPointF(-0.5, 0.5));
        star.lineTo(centre + QPointF(-r, 0));
        star.lineTo(centre + QPointF(-0.5, -0.5));
        star.closeSubpath();
        // Clipping to the word, widened by half a pixel, trims a star that reaches into the gap
        // between letters; one lying wholly in a gap disappears, so fewer than `count` may show.
        fillPath(canvas, star.intersected(grown(word, 0.5)), colour);
    }
}

}  // namespace

// The stated colour is not used; the panes are fixed.
void stainedGlass(QImage& canvas, const QPainterPath& word, Rgb, std::uint32_t seed) {
    // Ruby, sapphire, amethyst and amber panes in dark lead.
    const std::array panes{QColor(0xc0, 0x18, 0x30), QColor(0x28, 0x40, 0xc0),
                           QColor(0x78, 0x28, 0xa8), QColor(0xd8, 0xa8, 0x20),
                           QColor(0xa8, 0x30, 0x78), QColor(0x38, 0x70, 0xd0)};
    fillPath(canvas, word, texture(mosaicTexture(canvas.size(), panes, QColor(0x18, 0x12, 0x16),
                                                 7.0, seed)));
    // The stroke is centred on the outline, so 0.8 pixels fall on each side. topSheen() shrinks
    // the word by the same 0.8, which makes the sheen begin where the lead ends.
    strokePath(canvas, word, QColor(0x30, 0x28, 0x2c), 1.6);
    topSheen(canvas, word, 0.3, 50);
}

void sheen(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    shadeDown(canvas, word, toColor(colour), {{0, 1.25}, {0.55, 1.0}, {1, 0.55}});
    topSheen(canvas, word, 0.45, 70);
}

// chrome() has to run first because its opaque fill would hide the streaks.
void chromeStreaks(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    chrome(canvas, word, colour, seed);
    const QRectF box = word.boundingRect();
    for (int i = 0; i < 5; ++i) {
        // Five streaks start at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width. Each leans left by a
        // fixed number of pixels, whatever the word's height: one starting at x = 10 covers 10 to
        // 13 at the top and 2 to 4 at the bottom.
        const double x = box.left() + box.width() * (0.1 + 0.2 * i);
        QPainterPath streak;
        streak.moveTo(x, box.top());
        streak.lineTo(x + 3, box.top());
        streak.lineTo(x - 6, box.bottom());
        streak.lineTo(x - 8, box.bottom());
        streak.closeSubpath();
        fillPath(canvas, streak.intersected(word), QColor(255, 255, 255, 90));
    }
}

void chrome(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    const QColor base = toColor(colour);
    // The steep fall from 1.15 to 0.35 between 0.42 and 0.5 draws the dark horizon line; spreading
    // those stops apart would blur it. Channels of 160 and above saturate at the 1.6 stop, so
    // bright colours shift towards white there.
    shadeDown(canvas, word, base, {{0, 1.6}, {0.42, 1.15}, {0.5, 0.35}, {0.62, 0.7}, {1, 1.35}});
    fillPath(canvas, litRim(word, -1, -1), QColor(255, 255, 255, 110));
}

void redGoldStripes(QImage& canvas, const QPainterPath& word, Rgb, std::uint32_t) {
    const std::array colours{QColor(0xd8, 0x30, 0x28), QColor(0xf0, 0xb0, 0x40)};
    fillPath(canvas, word, texture(stripeTexture(canvas.size(), colours, 4.0)));
    topSheen(canvas, word, 0.35, 60);
}

void glintOutline(QImage& canvas, const QPainterPath& word, Rgb, std::uint32_t seed) {
    const QRectF box = word.boundingRect();
    // This gradient runs from left to right. The part of the stroke that sticks out beyond the box
    // takes the nearest end colour.
    QLinearGradient line(box.topLeft(), box.topRight());
    line.setColorAt(0, QColor(0xa0, 0x20, 0x28));
    line.setColorAt(0.5, QColor(0xc8, 0x30, 0xa0));
    line.setColorAt(1, QColor(0xa0, 0x20, 0x38));
    fillPath(canvas, word, QColor(0x30, 0x08, 0x14));
    strokePath(canvas, word, line, 1.6);
    glints(canvas, word, QColor(0xff, 0xe8, 0x40), 6, seed);
}

// The stated colour governs just the lower half; the upper half is a fixed red.
void redOverBlue(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    const QRectF box = word.boundingRect();
    const double middle = box.top() + box.height() * 0.5;
    QLinearGradient red = downwards(word);
    red.setColorAt(0, QColor(0xb0, 0x20, 0x20));
    red.setColorAt(0.5, QColor(0x60, 0x08, 0x10));
    // Both gradients are measured over the whole word, so red reaches its darkest and blue its
    // lightest at the shared middle row. The extra pixel above and below keeps the band's outer
    // edges clear of the letters.
    fillPath(canvas, rowsOf(word, box.top() - 1, middle), red);
    QLinearGradient blue = downwards(word);
    blue.setColorAt(0.5, scaled(toColor(colour), 1.3));
    blue.setColorAt(1, scaled(toColor(colour), 0.6));
    fillPath(canvas, rowsOf(word, middle, box.bottom() + 1), blue);
    topSheen(canvas, word, 0.3, 80);
}

void marbled(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    fillPath(canvas, word, texture(marbleTexture(canvas.size(), scaled(base, 1.1),
                                                 scaled(base, 0.3), seed)));
    fillPath(canvas, litRim(word, -1, -1), QColor(255, 255, 255, 70));
}

void glow(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    // The halo goes down first so that the opaque letters cover its inner part and it remains
    // visible around them.
    addGlow(canvas, word, scaled(toColor(colour), 0.45), 4);
    shadeDown(canvas, word, toColor(colour), {{0, 1.2}, {1, 0.9}});
}

void brushedMetal(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    fillPath(canvas, word, texture(streakTexture(canvas.size(), scaled(base, 0.5),
                                                 QColor(255, 255, 255), 0, seed)));
    fillPath(canvas, litRim(word, -1, -1), QColor(255, 255, 255, 120));
    fillPath(canvas, litRim(word, 1, 1), QColor(0, 0, 0, 120));
}

void gold(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    const QColor base = toColor(colour);
    QLinearGradient fill = downwards(word);
    fill.setColorAt(0, scaled(base, 0.8));
    fill.setColorAt(0.3, scaled(base, 1.3));
    // The brightest band is a fixed cream, so the highlight does not follow the stated colour as
    // the other stops do.
    fill.setColorAt(0.45, QColor(0xff, 0xf0, 0xc0));
    fill.setColorAt(0.6, scaled(base, 1.0));
    fill.setColorAt(1, scaled(base, 0.55));
    fillPath(canvas, word, fill);
    fillPath(canvas, litRim(word, 1, 1), QColor(0x40, 0x20, 0x00, 140));
}

void woodGrain(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    fillPath(canvas, word, texture(woodTexture(canvas.size(), scaled(base, 1.2),
                                               scaled(base, 0.5), seed)));
    fillPath(canvas, litRim(word, -1, -1), QColor(255, 230, 180, 90));
    fillPath(canvas, litRim(word, 1, 1), QColor(0, 0, 0, 110));
}

void glossy(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    shadeDown(canvas, word, base, {{0, 1.2}, {0.6, 1.0}, {1, 0.5}});
    topSheen(canvas, word, 0.4, 120);
    glints(canvas, word, QColor(255, 255, 255), 3, seed);
}

void glass(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    // The shading is reversed compared with glossy(): dark at the top and bright at the bottom,
    // which leaves contrast for the strong sheen laid over the upper part. The glints come last so
    // nothing dims them.
    shadeDown(canvas, word, base, {{0, 0.6}, {0.5, 0.9}, {1, 1.4}});
    strokePath(canvas, word, scaled(base, 1.5), 0.9);
    topSheen(canvas, word, 0.42, 150);
    glints(canvas, word, QColor(255, 255, 255), 4, seed);
}

void raised(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    shadeDown(canvas, word, toColor(colour), {{0, 1.15}, {1, 0.8}});
    fillPath(canvas, litRim(word, -1, -1), scaled(toColor(colour), 1.45));
    // On strokes thinner than the rim offset the two rims can cover the same pixels; the dark one,
    // painted later, wins.
    fillPath(canvas, litRim(word, 1, 1), scaled(toColor(colour), 0.5));
}

void plain(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    shadeDown(canvas, word, toColor(colour), {{0, 1.1}, {1, 0.85}});
}

void lighterTop(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    shadeDown(canvas, word, toColor(colour), {{0, 1.35}, {0.5, 1.0}, {1, 0.7}});
}

void streaked(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t seed) {
    const QColor base = toColor(colour);
    fillPath(canvas, word, texture(streakTexture(canvas.size(), scaled(base, 0.7),
                                                 scaled(base, 1.3), 30, seed)));
}

void outlined(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    const QColor base = toColor(colour);
    fillPath(canvas, word, scaled(base, 1.18));
    QLinearGradient core = downwards(word);
    core.setColorAt(0, scaled(base, 0.75));
    core.setColorAt(1, scaled(base, 0.45));
    // The light fill stays visible as a border about 1.1 pixels wide. Strokes thinner than about
    // 2.2 pixels have no core left and stay light throughout.
    fillPath(canvas, shrunk(word, 1.1), core);
}

void hotMetal(QImage& canvas, const QPainterPath& word, Rgb colour, std::uint32_t) {
    shadeDown(canvas, word, toColor(colour), {{0, 1.2}, {0.45, 1.0}, {1, 0.7}});
}

}  // namespace discmenu::artgen::looks

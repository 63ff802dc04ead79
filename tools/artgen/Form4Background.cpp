/*
 * Draws a black picture of 382 by 175 pixels covered with coloured text labels. makeLabels()
 * builds the list, fifteen names and then the rows of numbers, and form4Labels() keeps it for the
 * life of the program. drawForm4Background() takes the labels in order: drawLabel() stretches the
 * text to its box, applies the look and tunes the colour on a canvas of its own, which is then
 * merged into the picture.
 */
#include <array>
#include <vector>

#include "tools/artgen/Backgrounds.h"
#include "tools/artgen/Paint.h"

namespace discmenu::artgen {

namespace {

constexpr QSize kSize{382, 175};

Rgb between(Rgb first, Rgb last, double t) {
    // Adding 0.5 before the cut rounds to the nearest whole, as channels are not negative: red 83
    // to 112 at t = 0.5 gives 97.5, so 98.
    const auto channel = [&](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
    return {channel(first.red, last.red), channel(first.green, last.green),
            channel(first.blue, last.blue)};
}

// A row of numbers, its grey lightening from the first to the last.
struct NumberRow {
    Rgb first;
    Rgb last;
    std::vector<std::pair<const char*, QRect>> numbers;
};

// Boxes are x, y, width and height. The glyphs are stretched to fill them, so a "1" needs its
// narrow 8 pixels beside the 14 of a "3".
const std::array kNumberRows{
    NumberRow{rgbFromHex(0x535056), rgbFromHex(0x706D69),
              {{"1", {233, 35, 8, 18}}, {"2", {252, 34, 12, 19}}, {"3", {272, 35, 14, 18}},
               {"4", {293, 34, 13, 19}}, {"5", {313, 35, 14, 18}}, {"6", {334, 34, 14, 19}},
               {"7", {355, 35, 13, 18}}}},
    NumberRow{rgbFromHex(0x46404D), rgbFromHex(0x5F6059),
              {{"8", {172, 56, 13, 18}}, {"9", {193, 57, 13, 17}}, {"10", {215, 56, 25, 19}},
               {"11", {248, 57, 22, 18}}, {"12", {282, 56, 25, 19}}, {"13", {316, 57, 25, 18}}}},
    NumberRow{rgbFromHex(0x413E48), rgbFromHex(0x53554B),
              {{"14", {163, 78, 24, 18}}, {"15", {196, 78, 24, 18}}, {"16", {229, 78, 24, 18}},
               {"17", {261, 78, 25, 18}}, {"18", {294, 78, 25, 18}}, {"19", {327, 78, 25, 18}}}},
};

std::vector<LabelArt> makeLabels() {
    std::vector<LabelArt> labels{
        {"Marlquist", Typeface::SansCondensedBold, {9, 3, 130, 21}, rgbFromHex(0x414375), looks::raised},
        {"Hitch Hikers", Typeface::SansCondensed, {5, 27, 135, 20}, rgbFromHex(0x4B3E31), looks::plain},
        {"Monty Python", Typeface::SerifHeavy, {3, 49, 140, 17}, rgbFromHex(0x286221), looks::plain},
        {"Star Trek Audio", Typeface::SerifBoldItalic, {1, 66, 144, 16}, rgbFromHex(0x6F6F6E), looks::streaked},
        {"Star Trek Pic", Typeface::Sans, {2, 85, 144, 19}, rgbFromHex(0x511807), looks::plain},
        {"Star Wars", Typeface::Sans, {6, 107, 136, 21}, rgbFromHex(0x789C57), looks::sheen},
        {"Joxer", Typeface::SansItalic, {25, 131, 91, 24}, rgbFromHex(0xA47752), looks::streaked},
        {"Star Trek Videos", Typeface::RoundedBold, {158, 5, 222, 23}, rgbFromHex(0x9B794A), looks::outlined},
        {"Parody", Typeface::Sans, {162, 32, 64, 19}, rgbFromHex(0x6F6B6F), looks::lighterTop},
        {"Movies", Typeface::Sans, {233, 100, 65, 17}, rgbFromHex(0xBF8155), looks::plain},
        {"SP Xmas", Typeface::Sans, {170, 119, 80, 15}, rgbFromHex(0xC47B13), looks::hotMetal},
        {"X", Typeface::Sans, {294, 121, 86, 20}, rgbFromHex(0xD88815), looks::hotMetal,
         "Blooper", Typeface::SansBold},
        {"SP Cart", Typeface::Sans, {173, 138, 80, 18}, rgbFromHex(0xC78014), looks::hotMetal},
        {"X", Typeface::Sans, {295, 142, 82, 15}, rgbFromHex(0xC98113), looks::hotMetal,
         "Grease", Typeface::SansBold},
        {"Monty", Typeface::SansNarrowBold, {225, 159, 88, 14}, rgbFromHex(0xC48013), looks::hotMetal,
         "Scratch", Typeface::SansNarrowBold, 0.86},
    };
    for (const NumberRow& row : kNumberRows) {
        // Seven numbers make six steps, so the last has t = 1 and gets the row's last colour
        // exactly. A row needs at least two numbers, or this divides by zero.
        const double steps = static_cast<double>(row.numbers.size() - 1);
        for (std::size_t i = 0; i < row.numbers.size(); ++i) {
            labels.push_back({row.numbers[i].first, Typeface::Sans, row.numbers[i].second,
                              between(row.first, row.last, static_cast<double>(i) / steps),
                              looks::plain});
        }
    }
    return labels;
}

// The head and tail set side by side, one blank apart, in their own faces;
// the tail's outline comes second so that it can be shaded on its own.
std::pair<QPainterPath, QPainterPath> outlinesOf(const LabelArt& label) {
    const QPainterPath head = textOutline(label.face, QString::fromUtf8(label.text));
    if (label.tail == nullptr) return {head, {}};
    // About the width of a blank: a third of the capital height.
    const double gap = head.boundingRect().height() / 3;
    QPainterPath tail = textOutline(label.tailFace, QString::fromUtf8(label.tail));
    // With the head ending at 150, a gap of 20 and a tail starting at 10, the shift is 160 and the
    // tail starts at 170. No vertical shift, so both keep one baseline.
    tail.translate(head.boundingRect().right() + gap - tail.boundingRect().left(), 0);
    return {head, tail};
}

QImage drawLabel(const LabelArt& label, std::uint32_t seed) {
    auto [head, tail] = outlinesOf(label);
    QPainterPath whole = head;
    whole.addPath(tail);
    // Fit both runs together, so that the tail can be shaded where it landed.
    const QRectF from = whole.boundingRect();
    const QRectF to(label.box);
    // The steps apply from the last to the first: to the origin, scaled, then to the box. Width
    // and height scale separately.
    const QTransform place = QTransform()
                                 .translate(to.left(), to.top())
                                 .scale(to.width() / from.width(), to.height() / from.height())
                                 .translate(-from.left(), -from.top());
    // Boxes can touch, as those of Monty Python and Star Trek Audio do at y 66, so tuning on a
    // shared picture could change the neighbour as well.
    QImage canvas = blackCanvas(kSize);
    label.look(canvas, place.map(whole), label.colour, seed);
    if (label.tail != nullptr && label.tailShade < 1.0) {
        // A shade of 0.86 gives black at alpha 35 of 255, which leaves the tail about 86 percent
        // of its brightness.
        fillPath(canvas, place.map(tail), QColor(0, 0, 0, static_cast<int>((1 - label.tailShade) * 255)));
    }
    tuneToColour(canvas, label.box.adjusted(-2, -2, 2, 2), label.colour);
    return canvas;
}

}  // namespace

std::span<const LabelArt> form4Labels() {
    static const std::vector<LabelArt> labels = makeLabels();
    return labels;
}

QImage drawForm4Background() {
    QImage picture = blackCanvas(kSize);
    // Seeds run from 40 to 73; a label put in the middle shifts the seed of those after it.
    std::uint32_t seed = 40;
    for (const LabelArt& label : form4Labels()) lightenOnto(picture, drawLabel(label, seed++));
    return picture;
}

}  // namespace discmenu::artgen

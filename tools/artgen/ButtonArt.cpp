/*
 * Draws one lettered button from its table row. The text becomes an outline, is fitted into the
 * free part of the button's visible area, painted by the row's look on black, and tuned to the
 * stated colour last. A row finds its control by picture address, so both must point to the same
 * object.
 */
#include "tools/artgen/ButtonArt.h"

#include <stdexcept>
#include <string>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Shapes.h"

namespace discmenu::artgen {

namespace {

const ControlDescription& controlShowing(const ButtonArt& button) {
    for (const ControlDescription& control : button.window->controls) {
        if (control.picture == button.picture) return control;
    }
    throw std::runtime_error(std::string("No button of its window shows the picture of \"") +
                             button.text + "\"");
}

QPainterPath outlineOf(const ButtonArt& button) {
    const QString text = QString::fromUtf8(button.text);
    switch (button.setting) {
    case Setting::AsWritten:
        return textOutline(button.face, text, button.letterSpacing);
    case Setting::TallFirstCapitals:
        return tallFirstCapitals(button.face, text, 0.74, button.letterSpacing);
    case Setting::Twisted:
        return textOutline(button.face, text, button.letterSpacing);
    }
    return {};
}

QRectF keepShape(const QRectF& natural, const QRectF& area) {
    // The smaller ratio keeps both sides inside: a 200 x 50 word in an 80 x 40 area gets min(0.4,
    // 0.8) = 0.4 and becomes 80 x 20, centred.
    const double scale = std::min(area.width() / natural.width(), area.height() / natural.height());
    QRectF box(0, 0, natural.width() * scale, natural.height() * scale);
    box.moveCenter(area.center());
    return box;
}

}  // namespace

QImage drawButton(const ButtonArt& button) {
    const QRectF free = QRectF(unsharedVisibleArea(*button.window, controlShowing(button),
                                                   button.size))
                            .marginsRemoved(button.margins);
    QPainterPath word = outlineOf(button);
    QRectF box = button.fit == Fit::Fill ? free : keepShape(word.boundingRect(), free);
    if (button.setting == Setting::Twisted) {
        // Warp at the final size, then leave room below for the drips.
        word = warped(fittedTo(word, box.adjusted(0, 0, 0, -8)), 2.4, 48);
        word = withDrips(word, 9, 8, button.seed);
        box = free.intersected(box);
    }
    // For twisted words this is a second fitting, which brings the outline back into the box after
    // the drips have changed its extent. The other settings are fitted only here.
    word = fittedTo(word, box);
    QImage canvas = blackCanvas(button.size);
    button.look(canvas, word, button.colour, button.seed);
    tuneToColour(canvas, canvas.rect(), button.colour);
    return canvas;
}

}  // namespace discmenu::artgen

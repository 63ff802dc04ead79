/*
 * Lists the art files to generate, pairing each name with a function that draws and encodes its
 * bytes. Building the list draws nothing; the work happens when a caller invokes an entry's
 * function. Fixed entries come first, then one bitmap for each row of the two button tables.
 */
#include "tools/artgen/Catalogue.h"

#include <QBuffer>
#include <QImageWriter>
#include <stdexcept>

#include "tools/artgen/Backgrounds.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/Encoders.h"
#include "tools/artgen/Icons.h"

namespace discmenu::artgen {

namespace {

using Design = QImage (*)(int size);

enum class Sizes {
    Large,           // 32 x 32 only
    LargeAndSmall,   // 32 x 32 and 16 x 16
};

std::function<QByteArray()> icon(Design design, IconColours colours, Sizes sizes) {
    // Captures by copy, so the returned function stays usable after this call has ended; it draws
    // afresh each time it is called.
    return [=] {
        std::vector<IconImage> images{{design(32), colours}};
        // The small image is drawn at 16 pixels by the same design, not scaled down from the large
        // one, and follows it in the icon file.
        if (sizes == Sizes::LargeAndSmall) images.push_back({design(16), colours});
        return encodeIcon(images);
    };
}

std::function<QByteArray()> bitmap(QImage (*draw)()) {
    return [=] { return encodeBitmap24(draw()); };
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(9);
    // A failed write ends in an exception, so an empty or partial PNG is not returned as if it
    // were finished.
    if (!writer.write(image)) throw std::runtime_error("PNG: " + writer.errorString().toStdString());
    return bytes;
}

}  // namespace

std::vector<ArtFile> artCatalogue() {
    using enum IconColours;
    std::vector<ArtFile> files{
        {&art::form1Background, "form1_background.bmp", bitmap(drawForm1Background)},
        {&art::faceSmile, "face_smile.ico", icon(drawGrinningFace, Sixteen, Sizes::LargeAndSmall)},
        {&art::pictureFolder, "picture_folder.ico", icon(drawEyeFolder, TwoFiftySix, Sizes::Large)},
        {&art::audioFolder, "audio_folder.ico", icon(drawSpeakerFolder, TwoFiftySix, Sizes::Large)},
        {&art::miscFolder, "misc_folder.ico", icon(drawSpeckledFolder, TwoFiftySix, Sizes::Large)},
        {&art::jokesBalloon, "jokes_balloon.ico", icon(drawJokeBalloon, Sixteen, Sizes::LargeAndSmall)},
        {&art::waveDriver, "wave_driver.ico", icon(drawWaveScreen, Sixteen, Sizes::LargeAndSmall)},
        {&art::stopSign, "stop_sign.ico", icon(drawStopSign, Sixteen, Sizes::LargeAndSmall)},
        {&art::form2Face, "form2_face.ico", icon(drawWhiskerFace, Sixteen, Sizes::Large)},
        {&art::form3Face, "form3_face.ico", icon(drawQuietFace, Sixteen, Sizes::LargeAndSmall)},
        {&art::form4Background, "form4_background.bmp", bitmap(drawForm4Background)},
        {nullptr, "discmenu.ico", icon(drawGrinningFace, Sixteen, Sizes::LargeAndSmall)},
        {nullptr, "discmenu.png", [] { return png(drawGrinningFace(48)); }},
        {nullptr, "discmenu_32.png", [] { return png(drawGrinningFace(32)); }},
        {nullptr, "discmenu_16.png", [] { return png(drawGrinningFace(16)); }},
    };
    for (std::span<const ButtonArt> buttons : {form2Buttons(), form3Buttons()}) {
        for (const ButtonArt& button : buttons) {
            // The lambda refers to the table row and does not copy it, so the tables behind
            // form2Buttons() and form3Buttons() have to outlive the returned list.
            files.push_back({button.picture, button.file, [&button] {
                                 return encodeBitmap24(drawButton(button));
                             }});
        }
    }
    return files;
}

}  // namespace discmenu::artgen

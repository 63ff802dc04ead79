/*
 * Builds the documentation pictures by decoding the encoded art again and composing it with Qt's
 * painter. Each window is drawn from its description: back colour, background picture, then its
 * controls from back to front, and the result is enlarged. The icons go on a sheet of their own. A
 * picture that is absent from the map or can't be decoded raises an exception, so no sheet is
 * returned with a gap.
 */
#include "tools/artgen/DocSheets.h"

#include <stdexcept>

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include "windows/FormTable.h"

namespace discmenu::artgen {

namespace {

// Stand-ins for the system colours a description names, as a classic
// desktop shows them.
QColor backColour(const WindowDescription& window) {
    // A window without a back colour of its own gets grey; one with the desktop colour gets teal,
    // and any other stated colour is shown as white.
    if (!window.backColor) return QColor(0xc0, 0xc0, 0xc0);
    return *window.backColor == kDesktopColour ? QColor(0x00, 0x80, 0x80) : QColor(Qt::white);
}

std::vector<QImage> decodeAll(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    std::vector<QImage> images;
    // An icon file can hold several images, so reading goes on until there is no next one or a
    // read fails. A failure after the first image keeps what was read; only an empty result
    // throws.
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        images.push_back(image);
    } while (reader.jumpToNextImage());
    if (images.empty()) throw std::runtime_error("Cannot decode a picture for the documentation");
    return images;
}

const QByteArray& bytesOf(const EncodedArt& art, const art::Picture* picture) {
    const auto found = art.find(picture);
    if (found == art.end()) throw std::runtime_error("A window shows a picture that was not drawn");
    return found->second;
}

QRect pixels(ControlRect rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

QImage clientArea(const WindowDescription& window, const EncodedArt& art) {
    QImage image(toPixels(window.client.width), toPixels(window.client.height), QImage::Format_RGB32);
    image.fill(backColour(window));
    QPainter p(&image);
    if (window.picture != nullptr) p.drawImage(0, 0, decodeAll(bytesOf(art, window.picture)).front());
    // The first control of the stored order lies in front, so draw it last.
    for (auto control = window.controls.rbegin(); control != window.controls.rend(); ++control) {
        const QRect rect = pixels(control->rect);
        if (control->picture != nullptr) {
            // Draws just the first image of the file at its own size, without scaling it to the
            // control's rectangle. For an icon with two sizes, the catalogue puts the 32-pixel one
            // first.
            p.drawImage(rect.topLeft(), decodeAll(bytesOf(art, control->picture)).front());
        } else if (control->kind == ControlKind::TextBox) {
            p.fillRect(rect, Qt::white);
            p.setPen(QColor(0x80, 0x80, 0x80));
            // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle's width
            // and height, so both are reduced by one to keep the border inside the control.
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(11);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdU16String(std::u16string(control->text)));
        }
    }
    return image;
}

QImage enlarged(const QImage& image, int factor) {
    // Fast transformation repeats whole pixels and does not blend them, so each source pixel
    // becomes a sharp factor x factor square.
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Every icon on a light checkerboard, which shows where it is transparent:
// one block for each file, its images side by side, three blocks a row.
QImage iconSheet(const EncodedArt& art, const QByteArray& desktopIcon) {
    constexpr int kZoom = 4;
    constexpr int kColumns = 3;
    constexpr int kBlockWidth = kZoom * (48 + 16) + 24;
    constexpr int kBlockHeight = kZoom * 48 + 16;
    std::vector<std::vector<QImage>> blocks;
    for (const art::Picture* picture :
         {&art::faceSmile, &art::form2Face, &art::form3Face, &art::pictureFolder,
          &art::audioFolder, &art::miscFolder, &art::jokesBalloon, &art::waveDriver,
          &art::stopSign}) {
        blocks.push_back(decodeAll(bytesOf(art, picture)));
    }
    blocks.push_back(decodeAll(desktopIcon));
    // Rounds up so that a partly filled last row gets its space: nine listed icons and the desktop
    // icon make 10 blocks, and (10 + 2) / 3 = 4 rows.
    const int rows = (static_cast<int>(blocks.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kBlockWidth, rows * kBlockHeight, QImage::Format_RGB32);
    QPainter p(&sheet);
    for (int y = 0; y < sheet.height(); y += 8) {
        for (int x = 0; x < sheet.width(); x += 8) {
            p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xe0, 0xe0, 0xe0) : Qt::white);
        }
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Block 4 is in column 1 and row 1. With blocks of 280 x 208 pixels its first image starts
        // at x = 280 + 8 = 288 and y = 208 + 8 = 216.
        int x = static_cast<int>(b % kColumns) * kBlockWidth + 8;
        const int y = static_cast<int>(b / kColumns) * kBlockHeight + 8;
        for (const QImage& image : blocks[b]) {
            p.drawImage(x, y, enlarged(image, kZoom));
            x += image.width() * kZoom + 8;
        }
    }
    return sheet;
}

}  // namespace

std::vector<std::pair<QString, QImage>> documentationSheets(const EncodedArt& art,
                                                            const QByteArray& desktopIcon) {
    const DescriptionTable& windows = formDescriptions();
    // The file names follow the order of the description table, so entries 0 to 3 have to be Form1
    // to Form4.
    return {
        {QStringLiteral("form1.png"), enlarged(clientArea(*windows[0], art), 3)},
        {QStringLiteral("form2.png"), enlarged(clientArea(*windows[1], art), 2)},
        {QStringLiteral("form3.png"), enlarged(clientArea(*windows[2], art), 2)},
        {QStringLiteral("form4.png"), enlarged(clientArea(*windows[3], art), 2)},
        {QStringLiteral("icons.png"), iconSheet(art, desktopIcon)},
    };
}

}  // namespace discmenu::artgen

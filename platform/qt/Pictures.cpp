#include "platform/qt/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace discmenu {

namespace {

QByteArray bytesOf(const art::Picture& picture) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(picture.bytes),
                                   static_cast<qsizetype>(picture.size));
}

// Calls `take` with each image of the file, in stored order.
template <typename Take>
void readImages(const art::Picture& picture, Take&& take) {
    QByteArray bytes = bytesOf(picture);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format == art::PictureFormat::Icon ? "ICO" : "BMP");
    do {
        QImage image = reader.read();
        if (!image.isNull()) take(image);
    } while (reader.jumpToNextImage());
}

}  // namespace

QPixmap decodePicture(const art::Picture& picture) {
    QImage chosen;
    readImages(picture, [&](const QImage& image) {
        // An icon shows its 32 x 32 image; take the largest when there is none.
        if (chosen.isNull() || image.width() == 32 ||
            (chosen.width() != 32 && image.width() > chosen.width()))
            chosen = image;
    });
    return QPixmap::fromImage(chosen);
}

QIcon decodeIcon(const art::Picture& picture) {
    QIcon icon;
    readImages(picture, [&](const QImage& image) { icon.addPixmap(QPixmap::fromImage(image)); });
    return icon;
}

}  // namespace discmenu

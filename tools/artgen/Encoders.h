#pragma once
// Writers of the two file formats the program embeds, in the classic forms
// that its runtime reads back with Qt:
// - bitmaps: uncompressed 24-bit device-independent bitmaps with a
//   BITMAPINFOHEADER, bottom-up rows padded to four bytes;
// - icons: one directory entry per image; each image a BITMAPINFOHEADER of
//   doubled height, a palette, the colour bits and the 1-bit transparency
//   mask, bottom-up. Qt's own icon writer only writes 32-bit images.

#include <span>

#include <QByteArray>
#include <QImage>

namespace discmenu::artgen {

QByteArray encodeBitmap24(const QImage& image);

enum class IconColours {
    Sixteen,        // 4 bits a pixel, the standard palette
    TwoFiftySix,    // 8 bits a pixel, a palette cut for the image
};

struct IconImage {
    QImage image;  // square, ARGB; alpha below one half is transparent
    IconColours colours;
};

QByteArray encodeIcon(std::span<const IconImage> images);

}  // namespace discmenu::artgen

/*
 * Turns drawn images into the bytes of 24-bit BMP files and of icon files with 16 or 256 colours.
 * Both formats share the info header, the little-endian writer and the padded row length, and both
 * store their pixel rows bottom-up. An icon image is first reduced to palette indices and a
 * transparency flag for each pixel, then written as colour rows followed by mask rows. The icon
 * directory goes in front and is filled from the finished sizes.
 */
#include "tools/artgen/Encoders.h"

#include <cstdint>
#include <vector>

#include <QDataStream>
#include <QIODevice>

#include "tools/artgen/Palette.h"

namespace discmenu::artgen {

namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kFileHeaderSize = 14;

// Rows are padded to a multiple of four bytes. For 97 pixels at 24 bits: (2328 + 31) / 32 = 73,
// times 4 = 292 bytes, one more than the 291 of pixel data.
int rowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// Little-endian writes, as every field of both formats is stored.
class LittleEndian {
public:
    explicit LittleEndian(QByteArray& out) : m_stream(&out, QIODevice::Append) {
        // QDataStream writes big-endian unless told otherwise.
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }
    LittleEndian& u8(int v) { m_stream << static_cast<std::uint8_t>(v); return *this; }
    LittleEndian& u16(int v) { m_stream << static_cast<std::uint16_t>(v); return *this; }
    LittleEndian& u32(std::uint32_t v) { m_stream << v; return *this; }
    LittleEndian& i32(std::int32_t v) { m_stream << v; return *this; }

private:
    QDataStream m_stream;
};

void writeInfoHeader(QByteArray& out, int width, int height, int bitsPerPixel, int imageBytes) {
    LittleEndian(out)
        .u32(kInfoHeaderSize).i32(width).i32(height).u16(1).u16(bitsPerPixel)
        .u32(0)  // no compression
        .u32(static_cast<std::uint32_t>(imageBytes))
        .i32(0).i32(0)  // no stated resolution
        .u32(0).u32(0);  // the full palette, all of it important
}

struct QuantisedIcon {
    int bitsPerPixel;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;  // top-down, one per pixel
    std::vector<bool> transparent;      // top-down, one per pixel
};

QuantisedIcon quantise(const IconImage& icon) {
    const QImage image = icon.image.convertToFormat(QImage::Format_ARGB32);
    QuantisedIcon out;
    std::vector<QRgb> opaque;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool clear = qAlpha(p) < 128;
            out.transparent.push_back(clear);
            // Only opaque pixels are collected, so the colour hidden under transparent ones takes
            // no place in the palette.
            if (!clear) opaque.push_back(qRgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    if (icon.colours == IconColours::Sixteen) {
        out.bitsPerPixel = 4;
        out.palette.assign(kStandardPalette.begin(), kStandardPalette.end());
    } else {
        out.bitsPerPixel = 8;
        out.palette = cutPalette(opaque, 256);
        // The header states no palette size, which means a full one, so a shorter palette is
        // filled up with black to 256 entries.
        out.palette.resize(256, qRgb(0, 0, 0));
    }
    // Position in `opaque`, which has no entries for transparent pixels. It moves on only at an
    // opaque pixel and so stays in step with the flags.
    std::size_t next = 0;
    for (bool clear : out.transparent) {
        // Transparent pixels hold black, so that the classic AND-then-XOR
        // drawing leaves the background untouched there.
        out.indices.push_back(clear ? 0 : static_cast<std::uint8_t>(nearestIndex(out.palette, opaque[next++])));
    }
    return out;
}

QByteArray iconImageBytes(const IconImage& icon) {
    const QuantisedIcon q = quantise(icon);
    // The width serves as the height too, so icon images have to be square.
    const int size = icon.image.width();
    const int colourRow = rowBytes(size, q.bitsPerPixel);
    const int maskRow = rowBytes(size, 1);
    QByteArray out;
    // The icon format states twice the height because the mask rows follow the colour rows. At 32
    // pixels and 4 bits the rows take 16 and 4 bytes, so the data is (16 + 4) * 32 = 640 bytes.
    writeInfoHeader(out, size, 2 * size, q.bitsPerPixel, (colourRow + maskRow) * size);
    LittleEndian writer(out);
    for (QRgb entry : q.palette) writer.u8(qBlue(entry)).u8(qGreen(entry)).u8(qRed(entry)).u8(0);
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const int index = q.indices[static_cast<std::size_t>(y * size + x)];
            if (q.bitsPerPixel == 8) {
                row[x] = static_cast<char>(index);
            } else {
                // Two pixels share a byte, the left one in the high half: indices 3 and 10 become
                // 0x3A.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
            }
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            if (q.transparent[static_cast<std::size_t>(y * size + x)]) {
                // The leftmost pixel is the highest bit, and a set bit means transparent. Pixel 10
                // goes to byte 1 as 0x80 >> 2 = 0x20.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

QByteArray encodeBitmap24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int stride = rowBytes(image.width(), 24);
    const int imageBytes = stride * image.height();
    QByteArray out;
    out.append("BM");
    LittleEndian(out)
        .u32(static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + imageBytes))
        .u16(0).u16(0)
        .u32(kFileHeaderSize + kInfoHeaderSize);
    writeInfoHeader(out, image.width(), image.height(), 24, imageBytes);
    // The header's positive height means that the bottom row comes first, so the image is walked
    // upwards.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row[3 * x] = static_cast<char>(qBlue(p));
            row[3 * x + 1] = static_cast<char>(qGreen(p));
            row[3 * x + 2] = static_cast<char>(qRed(p));
        }
        out.append(row);
    }
    return out;
}

QByteArray encodeIcon(std::span<const IconImage> images) {
    constexpr int kDirectoryHeader = 6;
    constexpr int kDirectoryEntry = 16;
    std::vector<QByteArray> bodies;
    // The bodies are encoded first because the directory in front of them needs their sizes.
    for (const IconImage& icon : images) bodies.push_back(iconImageBytes(icon));
    QByteArray out;
    LittleEndian writer(out);
    writer.u16(0).u16(1).u16(static_cast<int>(images.size()));
    // Counts from the start of the file: with two images the first body begins at 6 + 2 * 16 = 38.
    // If it is a 32-pixel, 16-colour image, it takes 40 + 64 + 640 = 744 bytes, so the second
    // begins at 782.
    std::uint32_t offset = kDirectoryHeader + kDirectoryEntry * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].image.width();
        const bool sixteen = images[i].colours == IconColours::Sixteen;
        writer.u8(size).u8(size).u8(sixteen ? 16 : 0).u8(0)
            .u16(1).u16(sixteen ? 4 : 8)
            .u32(static_cast<std::uint32_t>(bodies[i].size())).u32(offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const QByteArray& body : bodies) out.append(body);
    return out;
}

}  // namespace discmenu::artgen

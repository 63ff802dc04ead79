/*
 * Turns a help picture's bytes into a QImage with a size and hotspots, and keeps the result for
 * the next time it is asked for. decodePicture turns the decoder's exceptions into an error
 * string, then copies a bitmap's pixels or plays a metafile over white. Sizes and hotspots come
 * out in logical pixels at 96 dpi, while the screen's resolution shows in the pixel count and
 * device pixel ratio of the image.
 */
#include "help/viewer/document/PictureImage.h"

#include <cmath>

#include <QPainter>

#include "help/picture/Picture.h"
#include "help/viewer/document/MetafilePainter.h"

namespace help::viewer {
namespace {

QImage bitmapImage(const picture::Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The source rows are packed end to end, while QImage finds its own through scanLine.
        // Widening y first keeps the product from overflowing an int.
        for (int x = 0; x < bitmap.width; ++x) row[x] = bitmap.argb[static_cast<std::size_t>(y) * bitmap.width + x];
    }
    return image;
}

QImage metafileImage(const picture::Metafile& metafile, qreal ratio, std::string& error) {
    // Rounded up so the last part of a pixel is not cut off: width 101 at ratio 1.5 makes 152
    // pixels. At least 1, as a QImage without width or height is null and cannot be painted on.
    QImage image(std::max(1, int(std::ceil(metafile.width * ratio))), std::max(1, int(std::ceil(metafile.height * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Must come before the painter is made, so that it works in logical units and the target can
    // be the metafile's unscaled size.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    auto stopped = paintMetafile(painter, metafile, QRectF(0, 0, metafile.width, metafile.height));
    if (!stopped.empty()) error = "the metafile is drawn in part: " + stopped;
    return image;
}

}  // namespace

PictureImage decodePicture(std::span<const std::uint8_t> bytes, qreal devicePixelRatio) {
    PictureImage result;
    picture::DecodedPicture decoded;
    try {
        decoded = picture::decode(bytes, int(std::lround(96 * devicePixelRatio)));
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    double scale = 1.0;  // logical pixels per picture pixel
    if (const auto* bitmap = std::get_if<picture::Bitmap>(&decoded.image)) {
        result.image = bitmapImage(*bitmap);
        // At 192 dpi the scale is 0.5, so 300 pixels across become 150 logical ones at device
        // pixel ratio 2. An unknown resolution counts as 96 dpi.
        scale = bitmap->dpiX > 0 ? 96.0 / bitmap->dpiX : 1.0;
        result.image.setDevicePixelRatio(1.0 / scale);
        result.size = QSizeF(bitmap->width * scale, bitmap->height * (bitmap->dpiY > 0 ? 96.0 / bitmap->dpiY : 1.0));
    } else {
        const auto& metafile = std::get<picture::Metafile>(decoded.image);
        result.image = metafileImage(metafile, devicePixelRatio, result.error);
        result.size = QSizeF(metafile.width, metafile.height);
    }
    for (const auto& hotspot : decoded.hotspots)
        result.hotspots.push_back({QRectF(hotspot.x * scale, hotspot.y * scale, hotspot.width * scale, hotspot.height * scale),
                                   hotspot.link});
    return result;
}

const PictureImage& PictureCache::image(const PictureRef& picture) {
    static const std::vector<std::uint8_t> none;
    if (picture.bitmap) {
        auto found = m_bitmaps.find(*picture.bitmap);
        if (found != m_bitmaps.end()) return found->second;
        auto bytes = m_file.bitmaps.find(*picture.bitmap);
        PictureImage decoded = bytes == m_file.bitmaps.end() ? PictureImage{} : decodePicture(bytes->second, m_ratio);
        if (bytes == m_file.bitmaps.end()) decoded.error = "the file holds no picture |bm" + std::to_string(*picture.bitmap);
        // Failures are kept too, so a damaged picture is not decoded again. Later insertions into
        // a std::map leave the returned reference valid.
        return m_bitmaps.emplace(*picture.bitmap, std::move(decoded)).first->second;
    }
    const void* key = picture.embedded.data();
    auto found = m_embedded.find(key);
    if (found != m_embedded.end()) return found->second;
    return m_embedded.emplace(key, decodePicture(picture.embedded, m_ratio)).first->second;
}

}  // namespace help::viewer

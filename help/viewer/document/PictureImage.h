#pragma once
// A help file's picture as the window draws it: decoded when a topic that
// shows it is built (help::picture::decode), at the screen's resolution,
// and kept for the topics after. A bitmap becomes a QImage; a metafile is
// played into one (MetafilePainter, where it is built).
//
// Sizes: an image's devicePixelRatio makes its logical size the picture's
// size at 96 dpi, so a picture made for 192 dpi, or a metafile drawn on a
// screen of device pixel ratio 2, is sharp and the same size as at 96 dpi.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "help/format/HelpDocument.h"

namespace help::viewer {

struct PictureHotspot {
    QRectF area;                  // logical pixels in the picture (at 96 dpi, zoom 1)
    Link link;
};

struct PictureImage {
    QImage image;                 // null when the picture could not be decoded
    QSizeF size;                  // logical pixels at 96 dpi
    std::vector<PictureHotspot> hotspots;
    std::string error;            // why it could not be decoded, or was drawn in part only
};

class PictureCache {
public:
    PictureCache(const HelpFile& file, qreal devicePixelRatio) : m_file(file), m_ratio(devicePixelRatio) {}

    // Decodes on first use; a damaged picture gives an empty image with its error.
    const PictureImage& image(const PictureRef& picture);

private:
    const HelpFile& m_file;
    qreal m_ratio;
    std::map<int, PictureImage> m_bitmaps;                   // |bmN by N
    std::map<const void*, PictureImage> m_embedded;          // by the bytes' address in the file
};

// Decodes the bytes of an SHG/MRB picture for a screen of this device pixel ratio.
PictureImage decodePicture(std::span<const std::uint8_t> bytes, qreal devicePixelRatio);

}  // namespace help::viewer

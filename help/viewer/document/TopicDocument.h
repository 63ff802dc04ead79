#pragma once
// A topic's blocks (paragraphs and tables) as a QTextDocument, with the
// file's fonts, colours, alignment, indents, spacing, tab stops, borders
// and pictures. Links become anchors "link:N", N an index into `links`;
// pictures become images "picture:N", N an index into `pictures`, whose
// hotspots TopicView turns into clicks.
//
// Units: the file's twips become logical pixels at 96 dpi (15 twips to a
// pixel) and its half points points, both times `zoom`.
#include <memory>
#include <vector>

#include <QTextDocument>

#include "help/format/HelpDocument.h"
#include "help/viewer/document/PictureImage.h"

namespace help::viewer {

struct PlacedPicture {
    QSizeF size;                       // logical pixels, zoomed
    std::vector<PictureHotspot> hotspots;  // areas zoomed as the picture is
};

struct TopicContent {
    std::unique_ptr<QTextDocument> document;
    std::vector<Link> links;
    std::vector<PlacedPicture> pictures;
    std::vector<std::string> pictureErrors;  // pictures that could not be decoded, and why
};

TopicContent buildTopicDocument(const HelpFile& file, const std::vector<Block>& blocks, PictureCache& pictures,
                                double zoom);

// The index N of an anchor "link:N" or image "picture:N", if it is one.
std::optional<std::size_t> linkIndex(const QString& href);
std::optional<std::size_t> pictureIndex(const QString& name);

}  // namespace help::viewer

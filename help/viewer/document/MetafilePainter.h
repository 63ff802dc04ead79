#pragma once
// Plays a help picture's Windows metafile into a QPainter, scaled to fill a
// rectangle: the drawing records help files use (lines, shapes, text,
// bitmaps) with their pens, brushes and fonts, the window and viewport
// mapping, and saved states. Records it does not know are skipped, so a
// picture draws what it can; a record whose size lies ends the playing.
// The painter is left as it was given.
#include <QRectF>
#include <string>

#include "help/picture/Picture.h"

class QPainter;

namespace help::viewer {

// Returns why the playing ended before the metafile's end record, or ""
// when every record was played.
std::string paintMetafile(QPainter& painter, const help::picture::Metafile& metafile, const QRectF& target);

}  // namespace help::viewer

#pragma once
// What the window adds to a topic's document after it is built: the
// paper clip at the top of an annotated topic, which opens the annotation
// when clicked, and the reader's own colours in place of the file's.
#include <QString>
#include <QTextDocument>

namespace help::viewer {

// Puts a paper clip, an anchor isAnnotationAnchor() knows, before the
// topic's first line.
void addAnnotationMark(QTextDocument& document);
bool isAnnotationAnchor(const QString& href);

// Takes the file's text and background colours off every character,
// keeping links green, so that the palette's colours show.
void useSystemColours(QTextDocument& document);

}  // namespace help::viewer

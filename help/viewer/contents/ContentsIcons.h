#pragma once
// The icons of the Contents tree: a closed book, an open book and a page,
// as the old viewer marked its books and topics. They are drawn here with
// QPainter (crisp at every size the style asks for, and the same on every
// desktop), so the viewer brings no picture files and borrows none.
#include <QIcon>

namespace help::viewer {

enum class ContentsIcon { ClosedBook, OpenBook, Page };

// The same QIcon (and cacheKey) for a kind every time. Needs a
// QGuiApplication.
const QIcon& contentsIcon(ContentsIcon kind);

}  // namespace help::viewer

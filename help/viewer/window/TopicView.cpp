#include "help/viewer/window/TopicView.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

#include "help/viewer/document/TopicMarks.h"

namespace help::viewer {

TopicView::TopicView(QWidget* parent, Role role) : QTextBrowser(parent) {
    if (role == Role::FixedRegion) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &TopicView::follow);
}

void TopicView::showContent(TopicContent content, const QString& title) {
    // The view does not own the document; m_content does, and keeps it
    // for as long as it is shown, so the old one goes only once the new
    // one is in place.
    TopicContent old = std::exchange(m_content, std::move(content));
    setDocument(m_content.document.get());
    setAccessibleName(title);
    verticalScrollBar()->setValue(0);
}

void TopicView::fitHeightToDocument() {
    document()->setTextWidth(viewport()->width());
    setFixedHeight(int(std::ceil(document()->size().height())) + 2 * frameWidth());
}

TopicView::~TopicView() {
    setDocument(nullptr);
}

void TopicView::follow(const QUrl& url) {
    if (isAnnotationAnchor(url.toString())) {
        emit annotationOpened();
        return;
    }
    auto index = linkIndex(url.toString());
    if (index && *index < m_content.links.size()) emit linkFollowed(m_content.links[*index]);
}

// A picture floated left or right is laid out as a frame of its own,
// beside the lines and not in them: its place is the frame's.
std::optional<Link> TopicView::floatingHotspotAt(const QPointF& at) const {
    auto* layout = document()->documentLayout();
    for (auto block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            auto format = piece.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            auto* frame = qobject_cast<QTextFrame*>(document()->object(format.objectIndex()));
            auto index = pictureIndex(format.toImageFormat().name());
            if (!frame || !index || *index >= m_content.pictures.size()) continue;
            const auto& picture = m_content.pictures[*index];
            QRectF placed = layout->frameBoundingRect(frame);
            // The picture sits at the frame's top left, inside any margin Qt gives the float.
            QPointF inPicture = at - placed.topLeft() - QPointF(frame->frameFormat().leftMargin() + frame->frameFormat().border() + frame->frameFormat().padding(),
                                                                 frame->frameFormat().topMargin() + frame->frameFormat().border() + frame->frameFormat().padding());
            if (!QRectF(QPointF(0, 0), picture.size).contains(inPicture)) continue;
            for (const auto& hotspot : picture.hotspots)
                if (hotspot.area.contains(inPicture)) return hotspot.link;
            // A picture that is a link as a whole.
            auto link = linkIndex(format.anchorHref());
            if (format.isAnchor() && link && *link < m_content.links.size()) return m_content.links[*link];
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Link> TopicView::hotspotAt(const QPoint& point) const {
    QPointF at = QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (auto floating = floatingHotspotAt(at)) return floating;
    auto* layout = document()->documentLayout();
    int position = layout->hitTest(at, Qt::FuzzyHit);
    for (int candidate : {position, position - 1}) {
        if (candidate < 0) continue;
        QTextBlock block = document()->findBlock(candidate);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            auto piece = fragment.fragment();
            if (candidate < piece.position() || candidate >= piece.position() + piece.length()) continue;
            auto format = piece.charFormat();
            if (!format.isImageFormat()) break;
            auto index = pictureIndex(format.toImageFormat().name());
            if (!index || *index >= m_content.pictures.size()) break;
            const auto& picture = m_content.pictures[*index];
            int inBlock = candidate - block.position();
            QTextLine line = block.layout()->lineForTextPosition(inBlock);
            if (!line.isValid()) break;
            QRectF blockRect = layout->blockBoundingRect(block);
            QPointF topLeft(blockRect.left() + line.cursorToX(inBlock),
                            blockRect.top() + line.y() + line.ascent() - picture.size.height());
            QPointF inPicture = at - topLeft;
            if (!QRectF(QPointF(0, 0), picture.size).contains(inPicture)) break;
            for (const auto& hotspot : picture.hotspots)
                if (hotspot.area.contains(inPicture)) return hotspot.link;
            break;
        }
    }
    return std::nullopt;
}

std::optional<Link> TopicView::linkAt(const QPoint& point) const {
    if (auto hotspot = hotspotAt(point)) return hotspot;
    auto index = linkIndex(anchorAt(point));
    if (index && *index < m_content.links.size()) return m_content.links[*index];
    return std::nullopt;
}

void TopicView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !textCursor().hasSelection()) {
        if (auto hotspot = hotspotAt(event->position().toPoint())) {
            event->accept();
            emit linkFollowed(*hotspot);
            return;
        }
    }
    QTextBrowser::mouseReleaseEvent(event);
}

// Qt's own menu, whose "Copy Link Location" would copy the anchor's
// inner name: it copies where the link leads instead, as the window
// describes it, and it is there for a picture's hotspots too.
void TopicView::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    auto link = linkAt(event->pos());
    // "link-copy" is the name Qt gives the standard menu's action.
    auto* copyLink = menu->findChild<QAction*>(QStringLiteral("link-copy"));
    if (copyLink) {
        menu->removeAction(copyLink);
        copyLink->deleteLater();
    }
    if (link) {
        auto* action = new QAction(tr("Copy &Link Location"), menu.get());
        connect(action, &QAction::triggered, this, [this, found = *link] { emit linkLocationCopied(found); });
        menu->insertAction(menu->actions().value(0), action);
    }
    menu->exec(event->globalPos());
}

void TopicView::mouseMoveEvent(QMouseEvent* event) {
    QTextBrowser::mouseMoveEvent(event);
    if (hotspotAt(event->position().toPoint())) viewport()->setCursor(Qt::PointingHandCursor);
}

}  // namespace help::viewer

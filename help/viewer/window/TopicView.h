#pragma once
// Shows one topic (or its non-scrolling region, or a popup) built by
// TopicDocument: text to select and copy, links to follow by click, or by
// Tab to them and Enter, and picture hotspots to click. It says which
// link was followed; where it leads is the window's business.
#include <QTextBrowser>

#include "help/viewer/document/TopicDocument.h"

namespace help::viewer {

class TopicView : public QTextBrowser {
    Q_OBJECT
public:
    // A fixed region neither scrolls nor grows taller than its text (fitHeightToDocument).
    enum class Role { Scrolling, FixedRegion };
    explicit TopicView(QWidget* parent = nullptr, Role role = Role::Scrolling);
    ~TopicView() override;

    // Shows `content`; `title` names the view for screen readers.
    void showContent(TopicContent content, const QString& title);
    const TopicContent& content() const { return m_content; }
    // A view that does not scroll (a fixed region) takes the height of its
    // document laid out to its width.
    void fitHeightToDocument();
    // The link a click at `point` (in the viewport) would follow, in a
    // picture's hotspot or its text.
    std::optional<Link> linkAt(const QPoint& point) const;

signals:
    void linkFollowed(const help::Link& link);
    // The paper clip of an annotated topic was clicked (TopicMarks).
    void annotationOpened();
    // "Copy Link Location" of the right-click menu, on this link.
    void linkLocationCopied(const help::Link& link);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<Link> hotspotAt(const QPoint& point) const;
    std::optional<Link> floatingHotspotAt(const QPointF& inDocument) const;
    void follow(const QUrl& url);

    TopicContent m_content;
};

}  // namespace help::viewer

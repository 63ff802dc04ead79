/*
 * Shows one topic in a frame that closes and deletes itself. The popup method measures the
 * document, hands it to the view, then places and shows the frame. From then on a followed link,
 * Escape or a plain click, caught by a filter on the view's viewport, ends it.
 */
#include "help/viewer/PopupFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace help::viewer {

namespace {
constexpr int popupWidth = 420;  // logical pixels, as wide as WinHelp's popups at most
}

PopupFrame::PopupFrame(QWidget* parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), m_view(new TopicView(this)) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // Closing deletes the frame, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events go to the viewport and not to this frame, hence the filter.
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &TopicView::linkFollowed, this, [this](const Link& link) {
        // The signal goes out before closing, while the view that supplied the link still stands.
        emit linkFollowed(link);
        close();
    });
}

void PopupFrame::popup(TopicContent content, const QString& title, const QPoint& globalPosition) {
    // Laid out at the widest first, to learn how much width the text needs. An ideal width of
    // 200.3 becomes 203 with the border, so the text is laid out again at 201 and the frame is 207
    // wide; longer text wraps at 418.
    content.document->setTextWidth(popupWidth - 2);
    int ideal = int(std::ceil(content.document->idealWidth())) + 2;
    content.document->setTextWidth(std::min(popupWidth, ideal) - 2);
    QSize size(std::min(popupWidth, ideal) + 4, int(std::ceil(content.document->size().height())) + 4);
    // The content is moved away here, so all measuring of its document has to come before.
    m_view->showContent(std::move(content), title);
    setAccessibleName(title);
    QRect available = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    size = size.boundedTo(available.size());
    QPoint at = globalPosition;
    at.setX(std::clamp(at.x(), available.left(), available.right() - size.width()));
    // A popup as tall as the screen would put the upper limit above the top edge; the max keeps
    // the clamp's limits in order.
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - size.height())));
    setGeometry(QRect(at, size));
    show();
    m_view->setFocus();
}

void PopupFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

// A click in the popup that follows no link closes it.
bool PopupFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click on a link is left to the view, whose signal closes the frame; a selection keeps
        // it open, so that dragging over text does not end the popup.
        if (!m_view->linkAt(mouse->position().toPoint()) && !m_view->textCursor().hasSelection()) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace help::viewer

#include "help/viewer/window/PopupFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace help::viewer {

namespace {
constexpr int popupWidth = 420;  // logical pixels, as wide as WinHelp's popups at most
constexpr int frameMargin = 1;   // logical pixels between the frame's line and the text
}

PopupFrame::PopupFrame(QWidget* parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), m_view(new TopicView(this)) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);
    layout->addWidget(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &TopicView::linkFollowed, this, [this](const Link& link) {
        emit linkFollowed(link);
        close();
    });
}

// The popup is as wide as its longest line (up to popupWidth) and as high
// as its text: it scrolls only where the screen is too low for it, and
// then its scroll bar comes beside the text, not out of its width, so
// that no line wraps that fitted.
void PopupFrame::popup(TopicContent content, const QString& title, const QPoint& globalPosition) {
    QRect available = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    QTextDocument& document = *content.document;
    document.setTextWidth(popupWidth);
    int textWidth = std::min(popupWidth, int(std::ceil(document.idealWidth())) + 1);
    document.setTextWidth(textWidth);
    int textHeight = int(std::ceil(document.size().height()));
    int chrome = 2 * (frameWidth() + frameMargin);
    bool scrolls = textHeight + chrome > available.height();
    m_view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int scrollBar = scrolls ? m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view) : 0;
    QSize size(textWidth + scrollBar + chrome, textHeight + chrome);
    m_view->showContent(std::move(content), title);
    setAccessibleName(title);
    size = size.boundedTo(available.size());
    QPoint at = globalPosition;
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - size.width())));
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
        if (!m_view->linkAt(mouse->position().toPoint()) && !m_view->textCursor().hasSelection()) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace help::viewer

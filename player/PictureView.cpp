#include "player/PictureView.h"

#include <QImage>
#include <QPainter>

namespace discmenu::player {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Every pixel is drawn each time: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Picture"));
}

void PictureView::setPicture(std::shared_ptr<const Picture> picture) {
    const bool resized = !m_picture || !picture || m_picture->width() != picture->width() ||
                         m_picture->height() != picture->height();
    m_picture = std::move(picture);
    if (resized) updateGeometry();
    update();
}

QSize PictureView::sizeHint() const {
    if (!m_picture) return {0, 0};
    return {m_picture->width(), m_picture->height()};
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QImage image(m_picture->pixels(), m_picture->width(), m_picture->height(), m_picture->stride(),
                       QImage::Format_RGB32);
    painter.fillRect(rect(), Qt::black);
    // Centred at its own size when the window is wider (a wide control row).
    const QRect target(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image.size());
    painter.drawImage(target, image);
    ++m_shown;
}

}  // namespace discmenu::player

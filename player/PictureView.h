#pragma once
// The clip's picture, drawn at the clip's own size. On a high-resolution
// screen the whole scale of the desktop (platform/qt/DisplayScale.h) is
// Qt's scale factor, so each pixel of the clip becomes N x N pixels of the
// screen, pixel for pixel (no smoothing), as the menu draws its art.

#include <memory>

#include <QWidget>

#include "player/PlayerPipeline.h"

namespace discmenu::player {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPicture(std::shared_ptr<const Picture> picture);
    const Picture* picture() const { return m_picture.get(); }
    // How many times a picture has been drawn: the widget tests' evidence
    // that pictures reach the screen.
    long long shownCount() const { return m_shown; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const Picture> m_picture;
    long long m_shown = 0;
};

}  // namespace discmenu::player

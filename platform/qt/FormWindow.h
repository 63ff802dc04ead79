#pragma once
// One top-level window built from a WindowDescription: the client area with
// its back colour and background picture, the Image controls drawn and
// hit-tested without windows of their own, and real one-line text boxes.
//
// It does not decide what a click means: it reports the click procedure of
// the control in front to WindowEvents, and asks before it closes.
//
// A click is the press and release of the primary button over the same
// control. The second press of a double click is not a click: no procedure
// handles a double click, and a user who double-clicks a menu entry should
// start one program, not two.

#include <QWidget>

#include <vector>

#include "app/Descriptions.h"
#include "app/WindowHost.h"

class QLineEdit;

namespace discmenu {

class FormWindow final : public QWidget {
    Q_OBJECT

public:
    FormWindow(const WindowDescription& description, WindowEvents& events);

    const WindowDescription& description() const { return m_description; }

    // The Image control at a client point in pixels, as a click there would
    // hit it; null for bare background or a text box.
    const ControlDescription* imageAt(QPoint pixel) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct DrawnPicture {
        QPoint topLeft;  // pixels
        QPixmap pixmap;
    };

    void buildTextBoxes();

    const WindowDescription& m_description;
    WindowEvents& m_events;
    QPixmap m_background;
    std::vector<DrawnPicture> m_pictures;  // back to front
    const ControlDescription* m_pressed = nullptr;
};

}  // namespace discmenu

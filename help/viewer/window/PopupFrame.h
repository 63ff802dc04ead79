#pragma once
// A popup topic: a small frameless frame beside the link that opened it,
// sized to its text. A click anywhere closes it (a click on a link in it
// follows the link first), and so does Escape.
#include <QFrame>

#include "help/viewer/window/TopicView.h"

namespace help::viewer {

class PopupFrame : public QFrame {
    Q_OBJECT
public:
    explicit PopupFrame(QWidget* parent);

    // Shows `content` with its top left corner near `globalPosition`, on the screen.
    void popup(TopicContent content, const QString& title, const QPoint& globalPosition);
    TopicView& view() { return *m_view; }

signals:
    void linkFollowed(const help::Link& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TopicView* m_view;
};

}  // namespace help::viewer

#pragma once
// A topic shown in a secondary window of the file (a jump "topic>name", or
// a macro's "file>name"), as |SYSTEM defines it: its caption, its place and
// size in 1/1024 of the screen, its background colours, and whether it
// stays on top. The fixed region, where the topic has one, is drawn above
// the rest as in the main window. Jumps inside it to this file's topics
// show there; any other link goes to the main window.
#include <QWidget>

#include "help/format/HelpDocument.h"
#include "help/viewer/window/TopicView.h"

namespace help::viewer {

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    // `definition` null: the file defines no such window; it gets a
    // caption of the file's and a size of its own.
    SecondaryWindow(const Window* definition, const QString& fallbackCaption, QWidget* owner);

    void showTopic(TopicContent nonScrolling, TopicContent body, const QString& title);
    TopicView& view() { return *m_body; }
    TopicView& nonScrollingView() { return *m_nonScrolling; }
    const std::string& name() const { return m_name; }

signals:
    void linkFollowed(const help::Link& link);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitNonScrolling();

    std::string m_name;
    TopicView* m_nonScrolling;
    TopicView* m_body;
};

}  // namespace help::viewer

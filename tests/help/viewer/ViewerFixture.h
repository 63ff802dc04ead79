#pragma once
// The viewer window on the sample help file (SampleHelp.h), shown and
// active on Qt's offscreen platform, and the ways a user reaches its
// parts: clicks on a topic's links, keys, typing.
#include <memory>

#include <QString>

#include "help/viewer/window/ViewerWindow.h"

namespace help::testing {

class ViewerFixture {
public:
    ViewerFixture();
    explicit ViewerFixture(HelpFile file, const std::filesystem::path& path = "sample.hlp",
                           std::optional<viewer::ContentsFile> contents = std::nullopt);

    viewer::ViewerWindow& window() { return *m_window; }
    // The title of the topic shown, as the topic view tells screen readers.
    QString shownTitle();

    // Clicks the `n`th link (from 0) of the topic view.
    void clickLink(viewer::TopicView& view, std::size_t n);
    void clickButton(const std::string& id);
    void typeInto(QWidget& field, const QString& text);
    void key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    std::unique_ptr<viewer::ViewerWindow> m_window;
};

}  // namespace help::testing

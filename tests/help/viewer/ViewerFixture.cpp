/*
 * Puts a real ViewerWindow up and works it as a user would, with mouse clicks and key strokes. The
 * constructor shows the window, waits until it is active and only then starts it, so a test can
 * click and type straight away.
 */
#include "tests/help/viewer/ViewerFixture.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::testing {

ViewerFixture::ViewerFixture() : ViewerFixture(sampleHelpFile()) {}

ViewerFixture::ViewerFixture(HelpFile file, const std::filesystem::path& path,
                             std::optional<viewer::ContentsFile> contents)
    : m_window(std::make_unique<viewer::ViewerWindow>(std::move(file), path, std::move(contents))) {
    m_window->show();
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->start(std::nullopt);
}

QString ViewerFixture::shownTitle() { return m_window->topicView().accessibleName(); }

void ViewerFixture::clickLink(viewer::TopicView& view, std::size_t n) {
    // `n` counts in the order of the view's content().links, and the text carries it as the
    // address "link:n".
    QString href = QStringLiteral("link:%1").arg(n);
    for (auto block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            if (piece.fragment().charFormat().anchorHref() != href) continue;
            QTextCursor cursor(view.document());
            // The cursor stands behind the link's first character, and two pixels to the left is
            // within that character, so a link of one letter is hit too.
            cursor.setPosition(piece.fragment().position() + 1);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(cursor).center() - QPoint(2, 0));
            return;
        }
    }
    // Reached only when no piece of the text has this address.
    ADD_FAILURE() << "the topic has no link " << n;
}

void ViewerFixture::clickButton(const std::string& id) {
    auto* button = m_window->button(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

void ViewerFixture::typeInto(QWidget& field, const QString& text) {
    field.setFocus();
    QTest::keyClicks(&field, text);
}

void ViewerFixture::key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&widget, Qt::Key(key), modifiers);
}

}  // namespace help::testing

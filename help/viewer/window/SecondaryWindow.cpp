/*
 * Stacks a fixed region above a scrolling body and passes link clicks from both out as one signal.
 * The constructor takes caption, colours, size and place from the window definition where there is
 * one; showTopic() then fills both views. The fixed region is hidden when it has no content, and
 * its height is fitted again after each new topic and each resize.
 */
#include "help/viewer/window/SecondaryWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace help::viewer {
namespace {

// WinHelp places windows in units of 1/1024 of the screen.
constexpr int screenUnits = 1024;
constexpr int defaultWidth = 480, defaultHeight = 360;  // pixels, where the file gives no size

// Works on a copy of the view's palette and changes the base colour alone; without a background
// the view keeps the one it has.
void paintBackground(TopicView& view, const std::optional<Colour>& background) {
    if (!background) return;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, QColor(background->red, background->green, background->blue));
    view.setPalette(palette);
}

}  // namespace

SecondaryWindow::SecondaryWindow(const Window* definition, const QString& fallbackCaption, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    // Closing the window deletes it, so it has to be made with new, and pointers to it end at the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_nonScrolling = new TopicView(this, TopicView::Role::FixedRegion);
    m_nonScrolling->hide();
    m_body = new TopicView(this);
    column->addWidget(m_nonScrolling);
    column->addWidget(m_body, 1);
    for (auto* view : {m_nonScrolling, m_body}) connect(view, &TopicView::linkFollowed, this, &SecondaryWindow::linkFollowed);

    QString caption = definition && !definition->caption.empty() ? QString::fromStdString(definition->caption) : fallbackCaption;
    setWindowTitle(caption);
    setAccessibleName(caption);
    resize(defaultWidth, defaultHeight);
    // Without a definition the window keeps the default size, the fallback caption and the usual
    // colours.
    if (!definition) return;
    m_name = definition->name;
    paintBackground(*m_body, definition->background);
    paintBackground(*m_nonScrolling, definition->nonScrollingBackground);
    // Changing a window flag hides a window already on screen, so this belongs here, before the
    // first show.
    if (definition->onTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect available = screen->availableGeometry();
    // Units are shares of the area free of taskbars and the like: on 1920 pixels, 512 units give
    // 960. A width of 64 units gives 120 and is raised to the minimum of 160.
    auto across = [&](int units) { return units * available.width() / screenUnits; };
    auto down = [&](int units) { return units * available.height() / screenUnits; };
    if (definition->width && definition->height)
        resize(std::max(160, across(*definition->width)), std::max(120, down(*definition->height)));
    // The offset starts at the available area's corner, which need not be 0, 0. As with the size,
    // one value without the other is ignored.
    if (definition->x && definition->y) move(available.left() + across(*definition->x), available.top() + down(*definition->y));
}

void SecondaryWindow::showTopic(TopicContent nonScrolling, TopicContent body, const QString& title) {
    // Read first, because the content is moved away on the next line.
    bool fixedRegion = !nonScrolling.document->isEmpty();
    m_nonScrolling->showContent(std::move(nonScrolling), tr("%1, non-scrolling region").arg(title));
    m_nonScrolling->setVisible(fixedRegion);
    m_body->showContent(std::move(body), title);
    fitNonScrolling();
}

void SecondaryWindow::fitNonScrolling() {
    // Asks whether the view was hidden on purpose; isVisible() would also be false while the
    // window itself is not yet shown, and the first topic would go unfitted.
    if (!m_nonScrolling->isHidden()) m_nonScrolling->fitHeightToDocument();
}

void SecondaryWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width wraps the fixed region's lines differently, so its height has to follow.
    fitNonScrolling();
}

}  // namespace help::viewer

// Hotspots in a picture: a click inside one follows its link, a click on
// the picture outside them follows none, wherever the picture sits in its
// line and however far the topic has scrolled.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::viewer {
namespace {

// Used for the image, its format and the picture's entry alike, so nothing is scaled and a point
// in hotspotArea is the same point on the screen: x 10 is in the link's half, x 60 is not.
constexpr QSize pictureSize(80, 40);
// Left half: a jump to "cats"; the right half is plain picture.
const QRectF hotspotArea(0, 0, 40, 40);

using Float = QTextFrameFormat::Position;

TopicContent contentWithPicture(int linesBefore, Float placement) {
    TopicContent content;
    content.document = std::make_unique<QTextDocument>();
    QTextCursor cursor(content.document.get());
    for (int line = 0; line < linesBefore; ++line) cursor.insertText(QStringLiteral("Line %1\n").arg(line));
    cursor.insertText(QStringLiteral("Text before the picture "));
    QImage image(pictureSize, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The image format finds its image by this name, so the URL here and setName below must agree.
    content.document->addResource(QTextDocument::ImageResource, QUrl("picture:0"), image);
    QTextImageFormat format;
    format.setName("picture:0");
    format.setWidth(pictureSize.width());
    format.setHeight(pictureSize.height());
    // Without a placement the picture is a character in its line; with one, Qt also makes a frame
    // for it, and pictureCorner tells the two apart by that frame.
    if (placement == QTextFrameFormat::InFlow) cursor.insertImage(format);
    else cursor.insertImage(format, placement);
    cursor.insertText(QStringLiteral(" and after it."));
    // Enough text after the picture to make the topic taller than the 300 pixel view, so that it
    // can scroll.
    for (int line = 0; line < 60; ++line) cursor.insertText(QStringLiteral("\nMore %1").arg(line));
    content.pictures.push_back({QSizeF(pictureSize), {{hotspotArea, testing::jumpTo("cats")}}});
    return content;
}

// The picture's top left corner in the view's viewport: in its line, or
// where its frame was floated.
QPoint pictureCorner(TopicView& view) {
    // Qt keeps an inline object in the text as this character, which makes the picture searchable.
    auto found = view.document()->find(QString(QChar::ObjectReplacementCharacter));
    QTextFrame* frame = nullptr;
    for (auto block = view.document()->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().isImageFormat())
                frame = qobject_cast<QTextFrame*>(view.document()->object(piece.fragment().charFormat().objectIndex()));
    // The layout answers in document coordinates, so the scroll offset comes off: a frame at 260
    // in a view scrolled by 200 is at 60 in the viewport.
    if (frame) {
        QPointF corner = view.document()->documentLayout()->frameBoundingRect(frame).topLeft();
        return corner.toPoint() - QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    }
    QTextCursor before(view.document());
    before.setPosition(found.selectionStart());
    QRect caret = view.cursorRect(before);
    // cursorRect is already in viewport coordinates. The picture is taken to end on the caret's
    // last row, and QRect's bottom is that row itself, hence the 1: with bottom 99 the picture
    // covers rows 60 to 99, which are 40.
    return QPoint(caret.left(), caret.bottom() - pictureSize.height() + 1);
}

struct HotspotCase {
    const char* name;
    int linesBefore;
    bool scrolled;
    // Measured from the picture's top left corner, not from the view's.
    QPoint inPicture;
    bool follows;
    // The default lets the rows for a picture in its line leave the placement out.
    Float placement = QTextFrameFormat::InFlow;
};

const HotspotCase hotspotCases[] = {
    {"InsideTheHotspot", 0, false, {10, 20}, true},
    {"OutsideTheHotspot", 0, false, {60, 20}, false},
    {"BelowTheTopOfAScrolledTopic", 30, true, {20, 30}, true},
    {"OutsideInAScrolledTopic", 30, true, {70, 10}, false},
    {"FloatedLeft", 0, false, {10, 20}, true, QTextFrameFormat::FloatLeft},
    {"FloatedLeftOutside", 0, false, {60, 20}, false, QTextFrameFormat::FloatLeft},
    {"FloatedRight", 0, false, {10, 20}, true, QTextFrameFormat::FloatRight},
    {"FloatedRightOutside", 0, false, {60, 20}, false, QTextFrameFormat::FloatRight},
    {"FloatedRightScrolled", 30, true, {20, 30}, true, QTextFrameFormat::FloatRight},
};

class Hotspot : public ::testing::TestWithParam<HotspotCase> {};

TEST_P(Hotspot, FollowsItsLinkOnlyInside) {
    TopicView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showContent(contentWithPicture(GetParam().linesBefore, GetParam().placement), "Pictures");
    if (GetParam().scrolled) {
        auto found = view.document()->find(QString(QChar::ObjectReplacementCharacter));
        found.clearSelection();
        view.setTextCursor(found);
        view.ensureCursorVisible();
        // Without real scrolling the case would pass for the same reason as an unscrolled one.
        ASSERT_GT(view.verticalScrollBar()->value(), 0);
    }
    QSignalSpy followed(&view, &TopicView::linkFollowed);
    // The corner is worked out only now, after any scrolling, since its place in the viewport
    // depends on it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pictureCorner(view) + GetParam().inPicture);
    // Stops the test on a wrong count, because front() below needs a recorded signal.
    ASSERT_EQ(followed.count(), GetParam().follows ? 1 : 0);
    if (GetParam().follows) {
        EXPECT_EQ(followed.front().front().value<Link>().hash, contextHash("cats"));
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, Hotspot, ::testing::ValuesIn(hotspotCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::viewer

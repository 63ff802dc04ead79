// A paragraph's borders drawn on the sides the file asks for: one side
// only, two, or a box, read from the pixels of the topic as drawn.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>

#include "help/viewer/document/PictureImage.h"
#include "help/viewer/document/TopicDocument.h"
#include "tests/help/viewer/SampleHelp.h"

namespace help::testing {
namespace {

struct BorderCase {
    const char* name;
    Borders borders;
    bool top, left, bottom, right;  // the sides drawn
};

Borders sides(bool top, bool left, bool bottom, bool right) {
    Borders borders;
    borders.top = top;
    borders.left = left;
    borders.bottom = bottom;
    borders.right = right;
    return borders;
}

Borders boxed() {
    Borders borders;
    borders.box = true;
    return borders;
}

const BorderCase borderCases[] = {
    {"TopOnly", sides(true, false, false, false), true, false, false, false},
    {"BottomOnly", sides(false, false, true, false), false, false, true, false},
    {"LeftAndBottom", sides(false, true, true, false), false, true, true, false},
    {"AllFourSides", sides(true, true, true, true), true, true, true, true},
    {"ABox", boxed(), true, true, true, true},
};

bool dark(QRgb pixel) { return qGray(pixel) < 100; }

// Whether most of the pixels on the row (or column) `at`, between the
// ends, are dark: a border drawn along it.
bool lineAlongRow(const QImage& image, int y, int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) count += dark(image.pixel(x, y));
    return count > (to - from) * 3 / 4;
}

bool lineAlongColumn(const QImage& image, int x, int from, int to) {
    int count = 0;
    for (int y = from; y < to; ++y) count += dark(image.pixel(x, y));
    return count > (to - from) * 3 / 4;
}

class Border : public ::testing::TestWithParam<BorderCase> {};

TEST_P(Border, IsDrawnOnTheSidesAskedFor) {
    HelpFile file = sampleHelpFile();
    Paragraph paragraph = textParagraph("A bordered paragraph");
    paragraph.format.borders = GetParam().borders;
    viewer::PictureCache pictures(file, 1.0);
    auto content = viewer::buildTopicDocument(file, {paragraph}, pictures, 1.0);
    QTextDocument& document = *content.document;
    document.setDocumentMargin(10);
    document.setTextWidth(300);
    QImage image(300, int(document.size().height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.drawContents(&painter);
    }
    // A border is a line across most of the paragraph's width (or its
    // height): in the upper half for the top, the lower for the bottom,
    // beside the document's margin of 10 pixels for the sides.
    auto rowWithLine = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            if (lineAlongRow(image, y, 30, 270)) return true;
        return false;
    };
    auto columnWithLine = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            if (lineAlongColumn(image, x, image.height() / 2 - 4, image.height() / 2 + 4)) return true;
        return false;
    };
    const int h = image.height();
    EXPECT_EQ(rowWithLine(0, h / 2), GetParam().top) << "top";
    EXPECT_EQ(rowWithLine(h / 2, h), GetParam().bottom) << "bottom";
    EXPECT_EQ(columnWithLine(0, 20), GetParam().left) << "left";
    EXPECT_EQ(columnWithLine(280, 300), GetParam().right) << "right";
}

INSTANTIATE_TEST_SUITE_P(Viewer, Border, ::testing::ValuesIn(borderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::testing

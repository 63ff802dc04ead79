// Tab stops: where a paragraph's tabs go (TabStops.h, as rows), and the
// real PJAbout.hlp in the window: its "Properties" popup, two columns of
// links on tab stops, and a hanging indent with a stop at its indent.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "help/format/HelpReader.h"
#include "help/viewer/document/TabStops.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

using viewer::tabStopsFrom;
using Kind = TabStop::Kind;

struct StopsCase {
    const char* name;
    int leftIndent, firstLineIndent;
    std::vector<TabStop> stops;   // as the file keeps them: twips from the left margin
    bool laterLine;               // a line after a line break, else the first
    std::vector<TabStop> expected;  // twips from the line's start
};

const StopsCase stopsCases[] = {
    {"NoStops", 0, 0, {}, false, {}},
    {"StopsOfAPlainParagraph", 0, 0, {{Kind::Left, 400}, {Kind::Right, 2400}}, false, {{Kind::Left, 400}, {Kind::Right, 2400}}},
    {"StopsComeInOrder", 0, 0, {{Kind::Centre, 2800}, {Kind::Left, 400}}, false, {{Kind::Left, 400}, {Kind::Centre, 2800}}},
    {"AnIndentedLineMeasuresFromItsStart", 1000, 0, {{Kind::Left, 500}, {Kind::Left, 1500}}, false, {{Kind::Left, 500}}},
    // PJAbout's "Value<tab>Meaning": \fi-1200 \li1600 \tx1600.
    {"AStopAtAHangingIndent", 1600, -1200, {{Kind::Left, 1600}}, false, {{Kind::Left, 1200}}},
    {"AHangingIndentIsAStopOfItsOwn", 360, -360, {}, false, {{Kind::Left, 360}}},
    {"AHangingIndentAfterTheStopsBeforeIt", 1440, -1440, {{Kind::Left, 720}}, false, {{Kind::Left, 720}}},
    {"AHangingIndentBeforeLaterStops", 360, -360, {{Kind::Right, 2000}}, false, {{Kind::Left, 360}, {Kind::Right, 2000}}},
    {"ALaterLineStartsAtTheIndent", 1600, -1200, {{Kind::Left, 1600}, {Kind::Left, 3000}}, true, {{Kind::Left, 1400}}},
};

class TabStopsFrom : public ::testing::TestWithParam<StopsCase> {};

TEST_P(TabStopsFrom, MeasureFromTheLineStart) {
    const auto& row = GetParam();
    ParagraphFormat format;
    format.leftIndent = row.leftIndent;
    format.firstLineIndent = row.firstLineIndent;
    format.tabs = row.stops;
    int start = row.laterLine ? viewer::laterLineStart(format) : viewer::firstLineStart(format);
    auto stops = tabStopsFrom(format, start);
    ASSERT_EQ(stops.size(), row.expected.size());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].position, row.expected[i].position) << i;
        EXPECT_EQ(stops[i].kind, row.expected[i].kind) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, TabStopsFrom, ::testing::ValuesIn(stopsCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr double twipsPerPixel = 15.0;

HelpFile pjabout() { return readHelpFile(HELP_REAL_FILES "/PJAbout.hlp"); }

// Where the text at `position` of `block` starts, in pixels from the
// left edge of the document's text (inside its margin).
double xOf(const QTextDocument& document, const QTextBlock& block, int position) {
    QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return document.documentLayout()->blockBoundingRect(block).left() + line.cursorToX(position - block.position()) -
           document.documentMargin();
}

// TPJAboutBoxDlg's "Properties" link opens a popup of two columns of links
// on stops at 400, 2400 and 2800 twips: "\tButtonGlyph\t\tButtonHeight".
TEST(ViewerTabStops, ThePropertiesPopupKeepsItsColumnsAndGrowsToItsText) {
    ViewerFixture fixture(pjabout(), "PJAbout.hlp");
    fixture.window().macros().jumpToContext("", "IDH_TPJABOUTBOXDLG");
    // The links to the members lie in the topic's fixed region.
    auto& topic = fixture.window().nonScrollingView();
    const auto& links = topic.content().links;
    auto properties = std::find_if(links.begin(), links.end(),
                                   [](const Link& link) { return link.hash == contextHash("IDH_AB_PROPERTIES"); });
    ASSERT_NE(properties, links.end());
    EXPECT_EQ(properties->kind, Link::Kind::Popup);
    fixture.clickLink(topic, std::size_t(properties - links.begin()));
    QPointer<viewer::PopupFrame> popup = fixture.window().popup();
    ASSERT_FALSE(popup.isNull());
    ASSERT_TRUE(popup->isVisible());
    auto& view = popup->view();
    QTextDocument& document = *view.document();

    int rows = 0;
    for (auto block = document.begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        int lastTab = int(text.lastIndexOf(QLatin1Char('\t')));
        if (lastTab < 0) continue;
        ++rows;
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(block.layout()->lineCount(), 1) << "a row of the columns is never wrapped";
        int firstTab = int(text.indexOf(QLatin1Char('\t')));
        EXPECT_NEAR(xOf(document, block, block.position() + firstTab + 1), 400 / twipsPerPixel, 1.0);
        if (lastTab != firstTab) {
            EXPECT_NEAR(xOf(document, block, block.position() + lastTab + 1), 2800 / twipsPerPixel, 1.0)
                << "the second column starts at its stop";
        }
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            auto fragment = piece.fragment();
            if (!fragment.text().contains(QLatin1Char('\t'))) continue;
            EXPECT_FALSE(fragment.charFormat().fontUnderline()) << "no underline across a tab's gap";
            EXPECT_FALSE(fragment.charFormat().isAnchor()) << "a tab's gap is no link";
        }
    }
    EXPECT_EQ(rows, 11) << "the popup's rows of properties";

    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0) << "the popup is as high as its text, and does not scroll";
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_GE(view.viewport()->height(), int(document.size().height()));
    EXPECT_GE(view.viewport()->width(), int(document.idealWidth()));
}

// "abgOK<tab>A green check mark ...": the stop at \li1600 puts the
// meaning where the paragraph's later lines start.
TEST(ViewerTabStops, ATabAtAHangingIndentLinesUpWithTheIndent) {
    ViewerFixture fixture(pjabout(), "PJAbout.hlp");
    fixture.window().macros().jumpToContext("", "IDH_AB_BUTTONGLYPH");
    QTextDocument& document = *fixture.window().topicView().document();
    int found = 0;
    for (auto block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QStringLiteral("abg"))) continue;
        ++found;
        int tab = int(block.text().indexOf(QLatin1Char('\t')));
        ASSERT_GT(tab, 0) << block.text().toStdString();
        EXPECT_NEAR(xOf(document, block, block.position() + tab + 1), 1600 / twipsPerPixel, 1.0) << block.text().toStdString();
        EXPECT_NEAR(xOf(document, block, block.position()), (1600 - 1190) / twipsPerPixel, 1.0);
    }
    EXPECT_EQ(found, 5) << "abgOK, abgCancel, abgIgnore, abgClose, abgNone";
}

}  // namespace
}  // namespace help::testing

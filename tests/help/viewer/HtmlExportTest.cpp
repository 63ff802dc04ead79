// --html in detail: a line laid out on its tab stops (HtmlTabs.h, as
// rows), and pages written from a help file made here and from
// PJAbout.hlp: popups open as boxes on the page itself, empty paragraphs
// keep their line and spacing adds up, and untitled topics stay out of
// the contents as they do in the viewer.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "help/format/HelpReader.h"
#include "help/viewer/export/HtmlExport.h"
#include "help/viewer/export/HtmlTabs.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/support/ScratchFolder.h"

namespace help::testing {
namespace {

using Kind = TabStop::Kind;

// The box has a minimum width, so text longer than its column widens it instead of running into
// the next. text-indent is inherited by inline blocks; without the 0 a paragraph's indent would be
// repeated in each slot.
std::string slot(const char* width, const std::string& inner) {
    return "<span style=\"display:inline-block;min-width:" + std::string(width) + ";text-indent:0\">" + inner + "</span>";
}

// For a right stop: the box ends at the stop, and space-between pushes the second text against
// that end.
std::string shared(const char* width, const std::string& left, const std::string& right) {
    return "<span style=\"display:inline-flex;justify-content:space-between;min-width:" + std::string(width) +
           ";text-indent:0\"><span>" + left + "</span><span>" + right + "</span></span>";
}

struct LineCase {
    const char* name;
    // The text between the tabs, so a line with n tabs has n + 1 segments, and an empty one stands
    // for a tab at the start or two in a row.
    std::vector<std::string> segments;
    // Positions from the line's start, 15 to a pixel, while the expected widths are distances from
    // one stop to the next. Stops 400, 2400 and 2800 give 400/15 = 26.67px, 2000/15 = 133.33px and
    // 400/15 = 26.67px.
    std::vector<TabStop> stops;
    std::string html;
};

const LineCase lineCases[] = {
    {"NoTab", {"text"}, {{Kind::Left, 400}}, "text"},
    {"NoStopsLeavesTabsToThePage", {"a", "b"}, {}, "a\tb"},
    // PJAbout's "\tButtonGlyph\t\tButtonHeight" on \tx400 \tx2400 \tx2800.
    {"ColumnsOnLeftStops", {"", "ButtonGlyph", "", "ButtonHeight"}, {{Kind::Left, 400}, {Kind::Left, 2400}, {Kind::Left, 2800}},
     slot("26.67px", "") + slot("133.33px", "ButtonGlyph") + slot("26.67px", "") + "ButtonHeight"},
    {"ARightStopEndsTheTextAfterIt", {"Chapter", "12"}, {{Kind::Right, 2000}}, shared("133.33px", "Chapter", "12")},
    {"ALeftStopAfterARightOne", {"a", "b", "c"}, {{Kind::Right, 1500}, {Kind::Left, 2250}},
     shared("100px", "a", "b") + slot("50px", "") + "c"},
    {"ACentreStopAsALeftOne", {"a", "b"}, {{Kind::Centre, 720}}, slot("48px", "a") + "b"},
    {"TabsPastTheStopsStayTabs", {"a", "b", "c"}, {{Kind::Left, 400}}, slot("26.67px", "a") + "b\tc"},
};

class TabbedLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(TabbedLine, PutsEachPieceAtItsStop) {
    EXPECT_EQ(viewer::tabbedLine(GetParam().segments, GetParam().stops), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(Html, TabbedLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Copying from the buffer leaves the stream's own state alone, so what this notices is a file
    // that did not open. The test goes on with an empty string.
    EXPECT_TRUE(in.good() || in.eof()) << path;
    return text.str();
}

// The sample file with an untitled topic (4), an empty paragraph and one
// with spacing in the contents topic, and a popup in the popup.
HelpFile htmlSample() {
    HelpFile file = sampleHelpFile();
    // The same 4 stands in the context below and in the names topic-4.html and popup-4 that the
    // tests look for; they have to change together.
    Topic untitled{4, 400, ""};
    untitled.handMade().body.push_back(textParagraph("Nobody lists me."));
    file.topics.push_back(untitled);
    file.contexts[contextHash("untitled")] = 4;
    // Taken after topics has grown, since push_back may move its elements and leave an earlier
    // reference dangling.
    auto& body = file.topics[contentsTopic].handMade().body;
    body.push_back(Paragraph{});
    Paragraph spaced = textParagraph("Spaced out.");
    // At 15 units to a pixel, 240 above and 120 below are the 16px and 8px of padding that the
    // spacing test expects.
    spaced.format.spaceAbove = 240;
    spaced.format.spaceBelow = 120;
    body.push_back(spaced);
    file.topics[punTopic].handMade().body.push_back(textParagraph("More", jumpTo("untitled", Link::Kind::Popup)));
    return file;
}

class HtmlPages : public ::testing::Test {
protected:
    // Runs before each test, which has its own fixture object and so its own folder and freshly
    // written pages.
    void SetUp() override { viewer::writeHtml(htmlSample(), std::nullopt, m_folder.path()); }
    std::string page(const std::string& name) { return readAll(m_folder.path() / name); }

    discmenu::testing::ScratchFolder m_folder{"help-html-pages"};
};

TEST_F(HtmlPages, APopupOpensItsTopicOnThePageWithoutAScript) {
    auto contents = page("topic-0.html");
    EXPECT_EQ(contents.find("<script"), std::string::npos);
    std::smatch link;
    ASSERT_TRUE(std::regex_search(contents, link, std::regex("<a href=\"#(popup-2)\" class=\"popup\"><span[^>]*>pun</span></a>")))
        << contents;
    auto section = contents.find("<div class=\"popup-topic\" id=\"popup-2\">");
    ASSERT_NE(section, std::string::npos) << "the page holds the popup it opens";
    // Searched from the popup's box onwards, so the same words earlier on the page would not
    // count.
    auto text = contents.find("A pun is its own reword.", section);
    EXPECT_NE(text, std::string::npos);
    // The contents topic does not link to topic 4 in what is added here; the Pun popup does, so
    // popups must be followed through popups.
    EXPECT_NE(contents.find("id=\"popup-4\"", section), std::string::npos) << "and the popup's own popup";
    EXPECT_NE(contents.find(".popup-topic{display:none}"), std::string::npos);
    // This pair of rules replaces a script: a box is hidden until the page's address ends in its
    // id, and following the link to #popup-2 does just that.
    EXPECT_NE(contents.find(".popup-topic:target{display:block"), std::string::npos);
    EXPECT_EQ(contents.find("href=\"topic-2.html\""), std::string::npos) << "a popup is no jump";
    EXPECT_EQ(page("topic-1.html").find("class=\"popup-topic\""), std::string::npos) << "a page without popups holds none";
}

TEST_F(HtmlPages, EmptyParagraphsKeepTheirLineAndSpacingAddsUp) {
    auto contents = page("topic-0.html");
    EXPECT_FALSE(std::regex_search(contents, std::regex("<p [^>]*></p>"))) << "no paragraph collapses to nothing";
    // The line break gives the paragraph a line to stand on, as high as its font; without content
    // it would have no height.
    EXPECT_TRUE(std::regex_search(contents, std::regex("<p [^>]*font-size:10.0pt;[^>]*><br></p>")))
        << "an empty paragraph has a line of its font: " << contents;
    // Browsers merge touching vertical margins into the larger one: 8px below one paragraph and
    // 16px above the next would leave 16px, where padding leaves 24px.
    EXPECT_TRUE(std::regex_search(contents, std::regex("<p style=\"margin:0 0px 0 0px;padding:16px 0 8px;[^>]*><span[^>]*>Spaced out.")))
        << "space above and below is padding, which does not collapse: " << contents;
}

TEST_F(HtmlPages, TheContentsListTheTitledTopicsAsTheViewerDoes) {
    auto index = page("index.html");
    for (const char* title : {"Contents", "Cats", "Pun", "Dogs"})
        EXPECT_NE(index.find(std::string(">") + title + "</a></li>"), std::string::npos) << title;
    // Left out of the list only: a link elsewhere may still lead to the topic, so its page must
    // exist.
    EXPECT_EQ(index.find("topic-4.html"), std::string::npos) << index;
    EXPECT_NE(page("topic-4.html").find("Nobody lists me."), std::string::npos) << "its page is still written";
}

// PJAbout's "Properties" popup on the page of TPJAboutBoxDlg, its columns
// on their stops.
TEST(HtmlRealFile, ThePropertiesPopupKeepsItsColumns) {
    discmenu::testing::ScratchFolder folder("help-html-pjabout");
    HelpFile file = readHelpFile(HELP_REAL_FILES "/PJAbout.hlp");
    auto dialog = file.topicForContext("IDH_TPJABOUTBOXDLG");
    auto properties = file.topicForContext("IDH_AB_PROPERTIES");
    // Both lookups may come back empty, and they are dereferenced below.
    ASSERT_TRUE(dialog && properties);
    viewer::writeHtml(file, std::nullopt, folder.path());
    auto html = readAll(folder.path() / ("topic-" + std::to_string(*dialog) + ".html"));
    std::string id = "popup-" + std::to_string(*properties);
    EXPECT_NE(html.find("<a href=\"#" + id + "\" class=\"popup\">"), std::string::npos);
    auto section = html.find("id=\"" + id + "\"");
    ASSERT_NE(section, std::string::npos);
    auto row = html.find("ButtonGlyph</span></a>", section);
    ASSERT_NE(row, std::string::npos);
    // Cuts out the one paragraph around the match: back to the nearest "<p " before it and on to
    // the first "</p>" after it, so that tabs and widths elsewhere on the page play no part.
    auto start = html.rfind("<p ", row);
    auto end = html.find("</p>", row);
    std::string paragraph = html.substr(start, end - start);
    EXPECT_EQ(paragraph.find('\t'), std::string::npos) << "no tab is left to the browser's stops: " << paragraph;
    // The widths between the stops 400, 2400 and 2800, as in the ColumnsOnLeftStops row above.
    for (const char* width : {"min-width:26.67px", "min-width:133.33px"})
        EXPECT_NE(paragraph.find(width), std::string::npos) << width << " in " << paragraph;
}

}  // namespace
}  // namespace help::testing

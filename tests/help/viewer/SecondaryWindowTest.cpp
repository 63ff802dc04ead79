// Topics meant for a secondary window of the file shown in a window of
// their own, as |SYSTEM defines it, by a jump "topic>window" and by a
// macro "JumpId(`>window', ...)"; the main window stays where it was.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "help/viewer/window/SecondaryWindow.h"
#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

HelpFile fileWithASideWindow() {
    HelpFile file = sampleHelpFile();
    file.windows.push_back(Window{"", "Side", "Side notes", 512, 0, 256, 512, false, Colour{200, 230, 255}, std::nullopt, true});
    Link aside = jumpTo("cats");
    aside.window = "side";
    file.topics[contentsTopic].handMade().body.insert(file.topics[contentsTopic].handMade().body.begin(), textParagraph("cats aside", aside));
    file.topics[contentsTopic].handMade().body.push_back(textParagraph("dogs aside", macroLink("JumpId(`>side', `dogs')")));
    return file;
}

TEST(ViewerSecondaryWindow, ShowsTheTopicInAWindowAsTheFileDefinesIt) {
    ViewerFixture fixture(fileWithASideWindow());
    auto& window = fixture.window();
    fixture.clickLink(window.topicView(), 0);
    auto* side = window.secondaryWindow("SIDE");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(side));
    EXPECT_EQ(side->windowTitle(), "Side notes");
    EXPECT_EQ(side->view().accessibleName(), "Cats");
    EXPECT_TRUE(side->view().document()->toPlainText().contains("The cat sat on the mat."));
    EXPECT_TRUE(side->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(side->view().palette().color(QPalette::Base), QColor(200, 230, 255));
    QRect available = window.screen()->availableGeometry();
    EXPECT_EQ(side->width(), std::max(160, 256 * available.width() / 1024));
    EXPECT_EQ(side->height(), std::max(120, 512 * available.height() / 1024));
    EXPECT_EQ(fixture.shownTitle(), "Contents") << "the main window keeps its topic";

    // The last link: the macro into the same window, which is reused.
    fixture.clickLink(window.topicView(), window.topicView().content().links.size() - 1);
    EXPECT_EQ(window.secondaryWindow("side"), side);
    EXPECT_EQ(side->view().accessibleName(), "Dogs");
    EXPECT_TRUE(side->nonScrollingView().isVisible()) << "the fixed region is drawn above the topic";
    EXPECT_EQ(fixture.shownTitle(), "Contents");
}

}  // namespace
}  // namespace help::testing

// The Contents tab with real widgets, on Halibut's zoo.cnt, PuTTY's
// manual and a file without a .cnt: it opens with its books closed, marks
// books and topics with their icons, opens a book as a book, and is as
// wide as its titles need (within half the window, past which it scrolls
// sideways rather than cutting a title short).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "help/format/HelpReader.h"
#include "help/viewer/ContentsIcons.h"
#include "help/viewer/ContentsPanel.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

using viewer::ContentsIcon;
using viewer::contentsIcon;

viewer::ContentsFile contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << path;
    return viewer::parseContentsFile(text.str());
}

struct FileCase {
    const char* name;
    const char* helpFile;
    const char* contentsFile;  // nullptr: the topics in order
    bool fitsInHalf;           // its widest title fits in half the window
};

const FileCase fileCases[] = {
    {"Zoo", HELP_VIEWER_MADE "/zoo.hlp", HELP_VIEWER_MADE "/zoo.cnt", true},
    {"PuTTY", HELP_REAL_FILES "/putty.hlp", HELP_VIEWER_FILES "/putty.cnt", false},
    {"PJAboutWithoutContentsFile", HELP_REAL_FILES "/PJAbout.hlp", nullptr, true},
};

std::unique_ptr<ViewerFixture> open(const FileCase& row) {
    std::optional<viewer::ContentsFile> contents;
    if (row.contentsFile) contents = contentsOf(row.contentsFile);
    return std::make_unique<ViewerFixture>(readHelpFile(row.helpFile), row.helpFile, std::move(contents));
}

bool isBook(const QTreeWidgetItem& item) {
    return item.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

class ContentsTree : public ::testing::TestWithParam<FileCase> {};

TEST_P(ContentsTree, OpensWithItsBooksClosedEachMarkedByItsIcon) {
    auto fixture = open(GetParam());
    auto& panel = fixture->window().contentsPanel();
    int books = 0, pages = 0;
    for (QTreeWidgetItemIterator it(&panel); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        if (isBook(**it)) {
            ++books;
            EXPECT_FALSE((*it)->isExpanded());
            EXPECT_EQ((*it)->icon(0).cacheKey(), contentsIcon(ContentsIcon::ClosedBook).cacheKey());
        } else {
            ++pages;
            EXPECT_EQ((*it)->icon(0).cacheKey(), contentsIcon(ContentsIcon::Page).cacheKey());
        }
    }
    EXPECT_GT(pages, 0);
    EXPECT_EQ(books > 0, GetParam().contentsFile != nullptr);
    EXPECT_EQ(panel.rootIsDecorated(), books > 0) << "a list without books leaves no room for their arrows";
}

TEST_P(ContentsTree, IsAsWideAsItsTitlesNeedWithinHalfTheWindow) {
    auto fixture = open(GetParam());
    auto& window = fixture->window();
    auto& panel = window.contentsPanel();
    panel.expandAll();
    auto* bar = panel.horizontalScrollBar();
    // What the widest entry needs: its indentation, icon and text.
    QFontMetrics metrics(panel.font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(&panel); *it; ++it) {
        int depth = panel.rootIsDecorated() ? 1 : 0;
        for (auto* book = (*it)->parent(); book; book = book->parent()) ++depth;
        widest = std::max(widest, depth * panel.indentation() + panel.iconSize().width() +
                                      metrics.horizontalAdvance((*it)->text(0)));
    }
    // The column follows its titles once the tree has laid out its rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.header()->sectionSize(0) >= widest; }, 60000))
        << "no title is cut short: " << panel.header()->sectionSize(0) << " px for " << widest;
    if (GetParam().fitsInHalf) {
        EXPECT_EQ(bar->maximum(), 0) << "every title fits in the pane: " << panel.header()->sectionSize(0) << " px in "
                                     << panel.viewport()->width();
    } else {
        EXPECT_NEAR(window.tabs().width(), window.width() / 2, 12) << "the pane stops at half the window";
        EXPECT_GT(bar->maximum(), 0) << "and scrolls sideways to the rest";
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, ContentsTree, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

QTreeWidgetItem* entryTitled(viewer::ContentsPanel& panel, const QString& title, bool book) {
    for (QTreeWidgetItemIterator it(&panel); *it; ++it)
        if ((*it)->text(0) == title && isBook(**it) == book) return *it;
    return nullptr;
}

TEST(ContentsTree, EnterOpensABookAsAnOpenBookAndClosesIt) {
    auto fixture = open(fileCases[0]);
    auto& panel = fixture->window().contentsPanel();
    auto* cats = entryTitled(panel, "Chapter 1: Cats", true);
    ASSERT_NE(cats, nullptr);
    panel.setFocus();
    panel.setCurrentItem(cats);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_TRUE(cats->isExpanded());
    EXPECT_EQ(cats->icon(0).cacheKey(), contentsIcon(ContentsIcon::OpenBook).cacheKey());
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_FALSE(cats->isExpanded());
    EXPECT_EQ(cats->icon(0).cacheKey(), contentsIcon(ContentsIcon::ClosedBook).cacheKey());
}

TEST(ContentsTree, ATopicShownInAClosedBookLeavesItClosedAndMarked) {
    auto fixture = open(fileCases[0]);
    auto& window = fixture->window();
    auto& panel = window.contentsPanel();
    window.jumpToContext("", "t00000001");
    ASSERT_EQ(fixture->shownTitle(), "Section 1.1: Kittens");
    auto* entry = entryTitled(panel, "Section 1.1: Kittens", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(panel.currentItem(), entry);
    EXPECT_FALSE(entry->parent()->isExpanded());
    entry->parent()->setExpanded(true);
    EXPECT_TRUE(panel.visualItemRect(entry).isValid()) << "opened, the book shows the entry marked";
    EXPECT_TRUE(entry->isSelected());
}

TEST(ContentsIcons, AreDrawnAndTellBooksFromPages) {
    const ContentsIcon kinds[] = {ContentsIcon::ClosedBook, ContentsIcon::OpenBook, ContentsIcon::Page};
    std::vector<QImage> images;
    for (auto kind : kinds) {
        const QIcon& icon = contentsIcon(kind);
        ASSERT_FALSE(icon.isNull());
        for (int size : {16, 32}) {
            QImage image = icon.pixmap(size, size).toImage();
            ASSERT_EQ(image.width(), size);
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
            EXPECT_GT(inked, size * size / 4) << "something is drawn at " << size;
        }
        images.push_back(icon.pixmap(16, 16).toImage());
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
}

}  // namespace
}  // namespace help::testing

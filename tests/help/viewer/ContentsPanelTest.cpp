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
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "help/format/HelpReader.h"
#include "help/viewer/contents/ContentsIcons.h"
#include "help/viewer/contents/ContentsPanel.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

using viewer::ContentsIcon;
using viewer::contentsIcon;

// Reads the file whole and in binary, so that its line ends reach the parser unchanged.
viewer::ContentsFile contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open has its fail bit set and neither good nor eof, so the path is
    // reported. The check does not stop the test, which goes on with empty text.
    EXPECT_TRUE(in.good() || in.eof()) << path;
    return viewer::parseContentsFile(text.str());
}

struct FileCase {
    const char* name;
    const char* helpFile;
    const char* contentsFile;  // nullptr: the topics in order
    bool fitsInHalf;           // its widest title fits in half the window
};

// Tests below pick rows by index, 0 for the zoo with its known titles and 1 for PuTTY with its
// many books, so new rows belong at the end.
const FileCase fileCases[] = {
    {"Zoo", HELP_VIEWER_MADE "/zoo.hlp", HELP_VIEWER_MADE "/zoo.cnt", true},
    {"PuTTY", HELP_REAL_FILES "/putty.hlp", HELP_VIEWER_FILES "/putty.cnt", false},
    {"PJAboutWithoutContentsFile", HELP_REAL_FILES "/PJAbout.hlp", nullptr, true},
};

// Without a contents file the optional stays empty, which the fixture receives as "no .cnt" rather
// than as a .cnt with no entries.
std::unique_ptr<ViewerFixture> open(const FileCase& row) {
    std::optional<viewer::ContentsFile> contents;
    if (row.contentsFile) contents = contentsOf(row.contentsFile);
    return std::make_unique<ViewerFixture>(readHelpFile(row.helpFile), row.helpFile, std::move(contents));
}

// Told by the indicator the panel sets on the item, not by counting its children.
bool isBook(const QTreeWidgetItem& item) {
    return item.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

// A tree that names no icon size draws its icons at the style's small size.
int iconPixels(viewer::ContentsPanel& panel) {
    return panel.iconSize().isValid() ? panel.iconSize().width()
                                      : panel.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &panel);
}

// Runs of this fixture are named Viewer/ContentsTree. The plain TESTs further down are in a suite
// called ContentsTree, take no parameter and do not use this class.
class ContentsTree : public ::testing::TestWithParam<FileCase> {};

// The iterator also visits items inside closed books, so nested books and pages are checked
// without opening anything.
TEST_P(ContentsTree, OpensWithItsBooksClosedEachMarkedByItsIcon) {
    auto fixture = open(GetParam());
    auto& panel = fixture->window().contentsPanel();
    int books = 0, pages = 0;
    for (QTreeWidgetItemIterator it(&panel); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        if (isBook(**it)) {
            ++books;
            EXPECT_FALSE((*it)->isExpanded());
            EXPECT_EQ(panel.iconShown(**it), ContentsIcon::ClosedBook);
        } else {
            ++pages;
            EXPECT_EQ(panel.iconShown(**it), ContentsIcon::Page);
            // Copies of one QIcon share a cache key, so this shows that the item holds the shared
            // page icon and not merely one that looks the same.
            EXPECT_EQ((*it)->icon(0).cacheKey(), contentsIcon(ContentsIcon::Page).cacheKey());
        }
    }
    // Without this an empty tree would pass, since the loop above would have checked nothing.
    EXPECT_GT(pages, 0);
    EXPECT_EQ(books > 0, GetParam().contentsFile != nullptr);
    EXPECT_EQ(panel.rootIsDecorated(), books > 0) << "a list without books leaves no room for their arrows";
}

TEST_P(ContentsTree, IsAsWideAsItsTitlesNeedWithinHalfTheWindow) {
    auto fixture = open(GetParam());
    auto& window = fixture->window();
    auto& panel = window.contentsPanel();
    // Opens everything so that the deepest titles, which are indented furthest, count towards the
    // width.
    panel.expandAll();
    auto* bar = panel.horizontalScrollBar();
    // What the widest entry needs: its indentation, icon and text.
    QFontMetrics metrics(panel.font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(&panel); *it; ++it) {
        // Where the roots have arrows, even a top-level item is indented once. A second-level
        // entry then has depth 2: with an indentation of 20, an icon of 16 and 100 pixels of text
        // it needs 2 * 20 + 16 + 100 = 156.
        int depth = panel.rootIsDecorated() ? 1 : 0;
        for (auto* book = (*it)->parent(); book; book = book->parent()) ++depth;
        // Leaves out the gaps a style puts around icon and text, so this is a lower bound and the
        // column is compared with >=.
        widest = std::max(widest, depth * panel.indentation() + iconPixels(panel) +
                                      metrics.horizontalAdvance((*it)->text(0)));
    }
    // The column follows its titles once the tree has laid out its rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.header()->sectionSize(0) >= widest; }, 60000))
        << "no title is cut short: " << panel.header()->sectionSize(0) << " px for " << widest;
    if (GetParam().fitsInHalf) {
        // A scroll bar whose maximum is 0 has nowhere to scroll to.
        EXPECT_EQ(bar->maximum(), 0) << "every title fits in the pane: " << panel.header()->sectionSize(0) << " px in "
                                     << panel.viewport()->width();
    } else {
        // Half the window, less the window's margins and the splitter's handle.
        EXPECT_LE(window.tabs().width(), window.width() / 2) << "the pane stops at half the window";
        // For a window 800 pixels wide this and the check above accept a pane of 370 to 400.
        EXPECT_GE(window.tabs().width(), window.width() / 2 - 30) << "the pane takes the half it may";
        EXPECT_GT(bar->maximum(), 0) << "and scrolls sideways to the rest";
    }
}

// The row's name becomes part of the test's name, where GoogleTest accepts no spaces or
// punctuation; hence names such as PJAboutWithoutContentsFile.
INSTANTIATE_TEST_SUITE_P(Viewer, ContentsTree, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A book and a topic may share a title, so the caller says which it wants. The first match in tree
// order is returned, or null, which callers have to check before using the result.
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
    // The key press acts on the current item, so the book has to be made current first.
    panel.setCurrentItem(cats);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_TRUE(cats->isExpanded());
    EXPECT_EQ(panel.iconShown(*cats), ContentsIcon::OpenBook);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_FALSE(cats->isExpanded());
    EXPECT_EQ(panel.iconShown(*cats), ContentsIcon::ClosedBook);
}

// Whether the row of `item`, as the tree draws it, holds the icon: its
// opaque pixels, somewhere along the row.
bool rowShows(viewer::ContentsPanel& panel, QTreeWidgetItem* item, ContentsIcon kind) {
    // The row has to be inside the viewport before it is grabbed.
    panel.scrollToItem(item);
    // Both images are converted to the same format, so that pixel() can be compared directly.
    QImage row = panel.viewport()->grab(panel.visualItemRect(item)).toImage().convertToFormat(QImage::Format_ARGB32);
    int size = iconPixels(panel);
    QImage icon = contentsIcon(kind).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    // Only fully opaque pixels are compared, as translucent ones blend with the row's background.
    // The count guards against an icon with hardly any of them, which would match almost anywhere;
    // at 16 pixels more than 32 are needed.
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) opaque += qAlpha(icon.pixel(x, y)) == 255;
    EXPECT_GT(opaque, size * size / 8) << "the icon at " << size << " pixels";
    // Tries every position where the icon fits whole, so the test does not depend on the style's
    // margins. A row smaller than the icon has no such position and gives false.
    for (int left = 0; left + icon.width() <= row.width(); ++left) {
        for (int top = 0; top + icon.height() <= row.height(); ++top) {
            bool same = true;
            for (int y = 0; y < icon.height() && same; ++y)
                for (int x = 0; x < icon.width() && same; ++x)
                    if (qAlpha(icon.pixel(x, y)) == 255) same = row.pixel(left + x, top + y) == icon.pixel(x, y);
            if (same) return true;
        }
    }
    return false;
}

// "*" opens every book below the current one, as expandAll does; the
// tree draws them all open, and closed again.
TEST(ContentsTree, EveryBookOpenedAtOnceShowsOpen) {
    auto fixture = open(fileCases[1]);
    auto& panel = fixture->window().contentsPanel();
    // Leaves no entry current, as a highlight could change the icon's pixels in the row that is
    // grabbed.
    panel.setCurrentItem(nullptr);
    panel.expandAll();
    std::vector<QTreeWidgetItem*> books;
    for (QTreeWidgetItemIterator it(&panel); *it; ++it)
        if (isBook(**it)) books.push_back(*it);
    // Has to stop the test on failure, because front(), back() and the middle element are used
    // below.
    ASSERT_GT(books.size(), 20u);
    for (auto* book : books) EXPECT_EQ(panel.iconShown(*book), ContentsIcon::OpenBook) << book->text(0).toStdString();
    // iconShown reports what the panel means to show; these three, spread over the list, check
    // what is really drawn. The second check proves that the comparison can tell the two book
    // icons apart.
    for (auto* book : {books.front(), books[books.size() / 2], books.back()}) {
        EXPECT_TRUE(rowShows(panel, book, ContentsIcon::OpenBook)) << book->text(0).toStdString();
        EXPECT_FALSE(rowShows(panel, book, ContentsIcon::ClosedBook)) << book->text(0).toStdString();
    }
    panel.collapseAll();
    for (auto* book : books) EXPECT_EQ(panel.iconShown(*book), ContentsIcon::ClosedBook) << book->text(0).toStdString();
    // The iterator gives parents before their children, so the first book is not hidden inside
    // another one that has just been closed.
    EXPECT_TRUE(rowShows(panel, books.front(), ContentsIcon::ClosedBook));
}

TEST(ContentsTree, ATopicShownInAClosedBookLeavesItClosedAndMarked) {
    auto fixture = open(fileCases[0]);
    auto& window = fixture->window();
    auto& panel = window.contentsPanel();
    window.macros().jumpToContext("", "t00000001");
    ASSERT_EQ(fixture->shownTitle(), "Section 1.1: Kittens");
    auto* entry = entryTitled(panel, "Section 1.1: Kittens", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(panel.currentItem(), entry);
    // The jump makes the entry current without opening the book around it.
    EXPECT_FALSE(entry->parent()->isExpanded());
    entry->parent()->setExpanded(true);
    // An item inside a closed book has no row and so no valid rectangle; a valid one shows that
    // the book is really open.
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
            // QIcon may return a smaller pixmap than was asked for, so the size is checked before
            // pixels are read up to it.
            ASSERT_EQ(image.width(), size);
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
            // More than a quarter of the square must be drawn on: over 64 pixels at size 16, over
            // 256 at size 32.
            EXPECT_GT(inked, size * size / 4) << "something is drawn at " << size;
        }
        images.push_back(icon.pixmap(16, 16).toImage());
    }
    // Whole images are compared pair by pair, so that no two kinds can share a drawing.
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
}

}  // namespace
}  // namespace help::testing

// WinHelp's commands with real widgets on Qt's offscreen platform:
// the menu bar, About (menu and macro), annotations and bookmarks kept
// across a restart of the window, a damaged store, Copy Link Location,
// the Options, and printing to PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "help/viewer/notes/NoteDialogs.h"
#include "help/viewer/window/TopicView.h"
#include "help/viewer/window/ViewerWindow.h"
#include "tests/help/viewer/ModalAnswer.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/support/ScratchFolder.h"

namespace help::testing {
namespace {

using viewer::ViewerWindow;

HelpFile fileWithCopyright() {
    HelpFile file = sampleHelpFile();
    file.copyright = "Copyright 1995 the joke makers";
    return file;
}

// A window on the sample file that keeps its notes in `folder`, shown and started.
std::unique_ptr<ViewerWindow> openWindow(const std::filesystem::path& folder, HelpFile file = fileWithCopyright(),
                                         const std::filesystem::path& path = "/discs/jokes/SAMPLE.HLP") {
    // The notes go to the caller's folder, so a second window on the same folder stands for a
    // restart that finds the first one's notes. The version is made up, for the About test to find
    // in the box.
    viewer::ViewerSettings settings;
    settings.notesFolder = folder;
    settings.version = "9.8.7";
    auto window = std::make_unique<ViewerWindow>(std::move(file), path, std::nullopt, settings);
    window->show();
    window->activateWindow();
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
    // Waiting here matters to the tests that type, because keyboard focus needs an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->start(std::nullopt);
    return window;
}

// The text is taken by value, so the action keeps its own: "&File" gives "File".
QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// Gives null if the menu bar has no menu of that name, compared without the mnemonic so that tests
// need not know which letter is underlined.
QMenu* menuNamed(ViewerWindow& window, const QString& name) {
    for (auto* action : window.menuBar()->actions())
        if (action->menu() && withoutMnemonic(action->text()) == name) return action->menu();
    return nullptr;
}

// An entry of a menu, or of its submenu: "Options", "Font/Large".
QAction* entry(ViewerWindow& window, const QString& menu, const QString& text) {
    // Walks down one menu for each part of the path. For "Font/Large" in Options, depth 0 finds
    // Font and moves on to its submenu, and depth 1 finds Large and returns it. A name that is not
    // there, or a part before the last that has no submenu, gives null, so callers that use the
    // result directly rely on the entry being there.
    QMenu* found = menuNamed(window, menu);
    if (!found) return nullptr;
    QStringList path = text.split(QLatin1Char('/'));
    for (int depth = 0; depth < path.size(); ++depth) {
        // No menu is really opened here, so the signal is sent by hand. What the window does when
        // a menu is about to show has then been done before the entries are read.
        emit found->aboutToShow();
        QAction* action = nullptr;
        for (auto* candidate : found->actions())
            if (withoutMnemonic(candidate->text()) == path[depth]) action = candidate;
        if (!action || depth + 1 == path.size()) return action;
        found = action->menu();
        if (!found) return nullptr;
    }
    return nullptr;
}

// Lists the entries as they stand, in menu order and without separators. It does not send
// aboutToShow as entry() does. A submenu appears under its own name only.
QStringList entries(QMenu& menu) {
    QStringList texts;
    for (auto* action : menu.actions())
        if (!action->isSeparator()) texts << withoutMnemonic(action->text());
    return texts;
}

// The mark is an image in the text, so no search for characters would find it. It is known by its
// image name, which starts with "mark:", and this tells it from the topic's other pictures.
bool showsPaperClip(viewer::TopicView& view) {
    for (auto block = view.document()->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().isImageFormat() &&
                piece.fragment().charFormat().toImageFormat().name().startsWith(QStringLiteral("mark:")))
                return true;
    return false;
}

// The lists are compared whole, so an added, missing or moved entry fails. The Bookmark menu holds
// Define... alone because the scratch folder starts without bookmarks.
TEST(ViewerMenus, HoldWinHelpsCommandsWithTheirKeys) {
    discmenu::testing::ScratchFolder folder("help-menus");
    auto window = openWindow(folder.path());
    const std::pair<const char*, QStringList> expected[] = {
        {"File", {"Open...", "Print Topic...", "Print All Topics...", "Exit"}},
        {"Edit", {"Copy", "Annotate..."}},
        {"Bookmark", {"Define..."}},
        {"Options", {"Keep Help on Top", "Font", "Use System Colours"}},
        {"Help", {"About..."}},
    };
    QStringList bar;
    for (auto* action : window->menuBar()->actions()) {
        bar << withoutMnemonic(action->text());
        EXPECT_TRUE(action->text().contains(QLatin1Char('&'))) << action->text().toStdString() << " has no mnemonic";
    }
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "Bookmark", "Options", "Help"}));
    for (const auto& [menu, texts] : expected) {
        QMenu* found = menuNamed(*window, menu);
        ASSERT_NE(found, nullptr) << menu;
        EXPECT_EQ(found->accessibleName(), menu);
        EXPECT_EQ(entries(*found), texts) << menu;
    }
    // The shortcuts are compared with Qt's standard keys and not with fixed letters, as these may
    // differ between platforms.
    EXPECT_EQ(entry(*window, "File", "Print Topic...")->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(entry(*window, "File", "Open...")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(entry(*window, "Edit", "Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    // Checked first because the next line goes through the action to its submenu.
    ASSERT_NE(entry(*window, "Options", "Font"), nullptr);
    EXPECT_EQ(entries(*entry(*window, "Options", "Font")->menu()), (QStringList{"Small", "Normal", "Large"}));
    EXPECT_TRUE(entry(*window, "Options", "Font/Normal")->isChecked());
    ASSERT_NE(window->button("btn_print"), nullptr);
    EXPECT_EQ(window->button("btn_print")->accessibleName(), "Print");
}

// About from the menu and from the About() macro of a Halibut file's button.
TEST(ViewerAbout, ShowsTheFilesTitleCopyrightAndTheViewersVersion) {
    discmenu::testing::ScratchFolder folder("help-about");
    auto window = openWindow(folder.path());
    // Way 0 goes through the menu, way 1 makes a button that runs the About() macro and clicks it.
    // Both have to show the same box.
    for (int way = 0; way < 2; ++way) {
        QString text, title;
        // The answer is set up before the box is opened, and it has run by the time the trigger or
        // click returns, so text and title can be checked below. An ASSERT inside the lambda
        // leaves only the lambda: the test goes on, and the checks then meet empty strings.
        answerModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            box->accept();
        });
        if (way == 0) entry(*window, "Help", "About...")->trigger();
        else window->macros().createButton("btn_about", "&About", "About()"), QTest::mouseClick(window->button("btn_about"), Qt::LeftButton);
        EXPECT_EQ(title, "About Sample jokes") << way;
        EXPECT_TRUE(text.contains("Sample jokes")) << text.toStdString();
        EXPECT_TRUE(text.contains("Copyright 1995 the joke makers")) << text.toStdString();
        EXPECT_TRUE(text.contains("9.8.7")) << text.toStdString();
    }
}

// Opens the annotation dialog from the menu, types `text` and presses the accepting button, or
// with `remove` the one that deletes the annotation. It works on whichever topic the window shows,
// so callers go to their topic first.
void annotateShownTopic(ViewerWindow& window, const QString& text, bool remove = false) {
    QString before;
    answerModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<viewer::AnnotationDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        before = dialog->text();
        // With everything selected, the typing replaces an older annotation instead of adding to
        // it. An empty text types nothing and leaves the old one in place, which does no harm when
        // the delete button is pressed next.
        dialog->editor().selectAll();
        QTest::keyClicks(&dialog->editor(), text);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QAbstractButton* press = nullptr;
        // Finds the button by its role, so the test does not depend on its label or its place in
        // the row.
        for (auto* button : buttons->buttons())
            if (buttons->buttonRole(button) == (remove ? QDialogButtonBox::DestructiveRole : QDialogButtonBox::AcceptRole)) press = button;
        ASSERT_NE(press, nullptr);
        QTest::mouseClick(press, Qt::LeftButton);
    });
    entry(window, "Edit", "Annotate...")->trigger();
}

TEST(ViewerNotes, AnAnnotationIsMarkedOpensFromItsMarkAndOutlivesTheWindow) {
    discmenu::testing::ScratchFolder folder("help-annotations");
    {
        // This window is destroyed at the end of the block. The next one can then know the
        // annotation only from the notes folder.
        auto window = openWindow(folder.path());
        window->showTopic(catsTopic);
        EXPECT_FALSE(showsPaperClip(window->topicView()));
        annotateShownTopic(*window, "Cats purr.");
        EXPECT_TRUE(showsPaperClip(window->topicView()));
        EXPECT_FALSE(window->topicView().accessibleDescription().isEmpty()) << "a screen reader hears of the annotation";
        // The mark belongs to the annotated topic alone, so another topic must not show it.
        window->showTopic(dogsTopic);
        EXPECT_FALSE(showsPaperClip(window->topicView()));
    }
    auto window = openWindow(folder.path());
    // A new window starts at its opening topic, so the annotated one has to be shown again before
    // its mark can be looked for.
    window->showTopic(catsTopic);
    ASSERT_TRUE(showsPaperClip(window->topicView()));
    // A click on the paper clip opens the annotation.
    QString shown;
    answerModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<viewer::AnnotationDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->text();
        dialog->reject();
    });
    auto& view = window->topicView();
    QTextCursor start(view.document());
    // The paper clip is the first thing in the document, and the cursor at position 0 stands at
    // its left edge. Six pixels to the right the click lands on the picture itself.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(start).center() + QPoint(6, 0));
    EXPECT_EQ(shown, "Cats purr.");
    annotateShownTopic(*window, "", true);
    EXPECT_FALSE(showsPaperClip(window->topicView()));
    // A third window reads the folder again, which shows that the deletion was stored and not just
    // taken off the screen. The window is a temporary that lives to the end of the whole
    // statement, so its notes can still be read here.
    EXPECT_TRUE(openWindow(folder.path())->notes().annotations().empty());
}

// The bookmark is defined on the dogs topic under a name unlike its title, so the later checks can
// tell the typed name from the suggested one.
TEST(ViewerNotes, ABookmarkIsListedInItsMenuAndOutlivesTheWindow) {
    discmenu::testing::ScratchFolder folder("help-bookmarks");
    {
        auto window = openWindow(folder.path());
        window->showTopic(dogsTopic);
        answerModal([](QWidget& modal) {
            auto* dialog = qobject_cast<viewer::BookmarkDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameField().text(), "Dogs") << "the topic's title to start with";
            dialog->nameField().selectAll();
            QTest::keyClicks(&dialog->nameField(), "Barking");
            // Return in the name field is enough to accept the dialog, with no button pressed.
            QTest::keyClick(&dialog->nameField(), Qt::Key_Return);
        });
        entry(*window, "Bookmark", "Define...")->trigger();
    }
    auto window = openWindow(folder.path());
    EXPECT_EQ(window->bookmarkNames(), QStringList{"Barking"});
    // The menu puts a number before each bookmark's name, so "Barking" as the first one is listed
    // as "1 Barking".
    QAction* mark = entry(*window, "Bookmark", "1 Barking");
    ASSERT_NE(mark, nullptr) << entries(*menuNamed(*window, "Bookmark")).join(", ").toStdString();
    mark->trigger();
    EXPECT_EQ(window->currentTopic(), dogsTopic);
}

// Damages the store between two windows. The second window has to name the file in its notice bar,
// go on taking annotations, and leave the damaged bytes in a file beside the store.
TEST(ViewerNotes, ADamagedStoreIsNamedAndKeptAside) {
    discmenu::testing::ScratchFolder folder("help-damaged");
    std::filesystem::path store;
    {
        auto window = openWindow(folder.path());
        window->showTopic(catsTopic);
        annotateShownTopic(*window, "first");
        // The path is copied while the window exists, as the window is gone when the store is
        // overwritten.
        store = window->notes().store();
    }
    // Opening the stream empties the file, and the temporary is closed at the end of the
    // statement, so the next window finds exactly these bytes.
    std::ofstream(store, std::ios::binary) << "not a store at all";
    auto window = openWindow(folder.path());
    EXPECT_TRUE(window->noticeBar().isVisible());
    EXPECT_TRUE(window->noticeBar().text().contains(QString::fromStdString(store.string()))) << window->noticeBar().text().toStdString();
    window->showTopic(catsTopic);
    // Storing a new annotation must not cost the user the damaged file. Its content is looked for
    // below under the store's name with ".damaged" added, and the notice has to give that name as
    // well.
    annotateShownTopic(*window, "second");
    std::ifstream aside(store.string() + ".damaged");
    // The extra parentheses round the first iterator keep the line from being read as the
    // declaration of a function.
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a store at all");
    EXPECT_TRUE(window->noticeBar().text().contains(QString::fromStdString(store.string() + ".damaged")));
}

TEST(ViewerLinks, CopyLinkLocationCopiesWhereTheLinkLeads) {
    discmenu::testing::ScratchFolder folder("help-links");
    auto window = openWindow(folder.path());
    auto& view = window->topicView();
    QTextCursor cursor(view.document());
    ASSERT_FALSE(view.document()->find(QStringLiteral("cats")).isNull());
    cursor = view.document()->find(QStringLiteral("cats"));
    // One character into the word, so that the point lies within the link and not on its edge.
    cursor.setPosition(cursor.selectionStart() + 1);
    QPoint at = view.cursorRect(cursor).center();
    // Emptied first, so that text left by an earlier test cannot pass for the copied location.
    QApplication::clipboard()->clear();
    QStringList offered;
    // A context menu is a popup and not a modal dialog, hence answerPopup here.
    answerPopup([&](QWidget& popup) {
        auto* menu = qobject_cast<QMenu*>(&popup);
        ASSERT_NE(menu, nullptr);
        QAction* copy = nullptr;
        for (auto* action : menu->actions()) {
            offered << withoutMnemonic(action->text());
            if (withoutMnemonic(action->text()) == "Copy Link Location") copy = action;
        }
        ASSERT_NE(copy, nullptr) << offered.join(", ").toStdString();
        // The menu is closed before the action is triggered by hand, so nothing is left open when
        // the event returns.
        menu->close();
        copy->trigger();
    });
    // The event carries the point twice, in the viewport's coordinates and in the screen's. It
    // goes to the viewport because cursorRect measures there.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_EQ(offered.count("Copy Link Location"), 1);
    // The location is the file's name without its folder, then "#" and the target's context
    // string. The "Cats" here is not the link's text, which was found as "cats".
    EXPECT_EQ(QApplication::clipboard()->text(), "SAMPLE.HLP#Cats");
}

TEST(ViewerOptions, ChangeTheWindowAndTheTopic) {
    discmenu::testing::ScratchFolder folder("help-options");
    HelpFile file = fileWithCopyright();
    // A main window with a pale yellow background, and below it a dark red first font. Both differ
    // from the system's colours, so the switch can be seen in each direction.
    file.windows.push_back(Window{"", "main", "", {}, {}, {}, {}, false, Colour{255, 255, 200}, std::nullopt, false});
    file.fonts[0].colour = Colour{200, 0, 0};
    auto window = openWindow(folder.path(), file);
    auto& view = window->topicView();
    // Reads the document anew at each call, since an option may have changed the text's formats in
    // between.
    auto firstColour = [&view] {
        return view.document()->begin().begin().fragment().charFormat().foreground().color();
    };
    EXPECT_EQ(view.palette().color(QPalette::Base), QColor(255, 255, 200));
    EXPECT_EQ(firstColour(), QColor(200, 0, 0));
    entry(*window, "Options", "Use System Colours")->trigger();
    EXPECT_TRUE(entry(*window, "Options", "Use System Colours")->isChecked());
    EXPECT_EQ(view.palette().color(QPalette::Base), QApplication::palette(&view).color(QPalette::Base));
    // With system colours the text must carry no colour at all, not even black. Only then does it
    // follow the palette, for instance to light text on a dark one.
    EXPECT_FALSE(view.document()->begin().begin().fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
    // The second trigger switches the option off again, and the font's own colour has to come
    // back.
    entry(*window, "Options", "Use System Colours")->trigger();
    EXPECT_EQ(firstColour(), QColor(200, 0, 0));

    // Zoom 1.0 is the size to compare with. The sizes exclude each other, so choosing Large has to
    // take the check mark from Normal.
    entry(*window, "Options", "Font/Large")->trigger();
    EXPECT_GT(window->zoom(), 1.0);
    EXPECT_TRUE(entry(*window, "Options", "Font/Large")->isChecked());
    EXPECT_FALSE(entry(*window, "Options", "Font/Normal")->isChecked());
    entry(*window, "Options", "Font/Small")->trigger();
    EXPECT_LT(window->zoom(), 1.0);

    // Qt hides a window when its flags are changed, so the window has to be shown again
    // afterwards. The visibility check guards this.
    entry(*window, "Options", "Keep Help on Top")->trigger();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(entry(*window, "Options", "Keep Help on Top")->isChecked());
    entry(*window, "Options", "Keep Help on Top")->trigger();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Without a selection Copy takes the whole topic, and with one just the selected words. The
// comparison is exact, so a line break added at the end would fail.
TEST(ViewerCopy, CopiesTheSelectionOrTheWholeTopic) {
    discmenu::testing::ScratchFolder folder("help-copy");
    auto window = openWindow(folder.path());
    window->showTopic(catsTopic);
    entry(*window, "Edit", "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "The cat sat on the mat.");
    // find() returns a cursor that has the found word selected, so setting it on the view makes
    // the selection.
    QTextCursor selection = window->topicView().document()->find(QStringLiteral("sat"));
    window->topicView().setTextCursor(selection);
    entry(*window, "Edit", "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "sat");
}

TEST(ViewerOpen, AsksForAHelpFileAndSaysWhichWasChosen) {
    discmenu::testing::ScratchFolder folder("help-open");
    // The file has to exist before the dialog is accepted, as the dialog is there to pick an
    // existing file.
    std::ofstream(folder.path() / "OTHER.HLP") << "chosen in the dialog";
    // The dialog starts in the shown file's folder.
    auto window = openWindow(folder.path(), fileWithCopyright(), folder.path() / "SAMPLE.HLP");
    std::vector<std::filesystem::path> requested;
    // The window only announces the choice through this signal. The test collects the paths and
    // opens nothing itself.
    QObject::connect(window.get(), &ViewerWindow::openRequested, window.get(),
                     [&](const std::filesystem::path& path) { requested.push_back(path); });
    answerModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder.path().string());
        // Typed into the name field, as a user does (selectFile leaves a
        // field that has the focus alone).
        QLineEdit* name = nullptr;
        // A file dialog may hold line edits that are hidden, so the visible one is taken as the
        // name field.
        for (auto* field : dialog->findChildren<QLineEdit*>())
            if (field->isVisible()) name = field;
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("OTHER.HLP"));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    entry(*window, "File", "Open...")->trigger();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested.front(), folder.path() / "OTHER.HLP");

    // The second round is cancelled, and the count must stay at the one path from before.
    answerModal([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
    entry(*window, "File", "Open...")->trigger();
    EXPECT_EQ(requested.size(), 1u) << "a cancelled dialog opens nothing";
}

// Gives the PDF's text as pdftotext writes it: the "-" at the end sends it to standard output,
// where the pipe picks it up. The quotes hold a path with blanks together. If the pipe cannot be
// opened the result is empty, and otherwise pclose runs as the pointer's deleter.
std::string pdfText(const std::filesystem::path& pdf) {
    std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    while (auto read = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, read);
    return text;
}

// Print Topic and Print All Topics through the print dialog, accepted
// with the printer set to a PDF file.
TEST(ViewerPrint, PutsTheTopicOrTheWholeFileIntoAPdf) {
    // The shell's exit code is not 0 when the program is missing, and the test is then skipped
    // instead of failing.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    discmenu::testing::ScratchFolder folder("help-print");
    auto window = openWindow(folder.path());
    window->showTopic(catsTopic);
    struct Case {
        const char* name;
        std::function<void()> print;
        std::vector<std::string> found, missing;
    } cases[] = {
        {"topic.pdf", [&] { QTest::mouseClick(window->button("btn_print"), Qt::LeftButton); },
         {"Cats", "The cat sat on the mat."}, {"The dog barked"}},
        {"all.pdf", [&] { entry(*window, "File", "Print All Topics...")->trigger(); },
         {"Contents", "Read about cats", "The cat sat on the mat.", "A pun is its own reword.", "Dogs heading",
          "The dog barked at line 0.", "The dog barked at line 199."}, {}},
    };
    for (auto& one : cases) {
        auto pdf = folder.path() / one.name;
        // Set on the window's own printer before the dialog opens. Accepting the dialog unchanged
        // then prints to this file.
        window->printer().setOutputFormat(QPrinter::PdfFormat);
        window->printer().setOutputFileName(QString::fromStdString(pdf.string()));
        bool asked = false;
        answerModal([&](QWidget& modal) {
            // Remembers whether it really was a print dialog, since the cast to QDialog below
            // would accept other dialogs as well.
            asked = qobject_cast<QPrintDialog*>(&modal) != nullptr;
            qobject_cast<QDialog*>(&modal)->accept();
        });
        one.print();
        EXPECT_TRUE(asked) << one.name;
        ASSERT_TRUE(std::filesystem::exists(pdf)) << one.name;
        auto text = pdfText(pdf);
        for (const auto& wanted : one.found) EXPECT_NE(text.find(wanted), std::string::npos) << one.name << ": " << wanted << "\n" << text;
        for (const auto& unwanted : one.missing) EXPECT_EQ(text.find(unwanted), std::string::npos) << one.name << ": " << unwanted;
    }
}

// The folder in the path is never made, so the file cannot be created although the dialog is
// accepted. The window has to report this in its notice bar, with the full path.
TEST(ViewerPrint, APdfThatCannotBeWrittenIsNamed) {
    discmenu::testing::ScratchFolder folder("help-print");
    auto window = openWindow(folder.path());
    auto pdf = folder.path() / "no such folder" / "topic.pdf";
    window->printer().setOutputFormat(QPrinter::PdfFormat);
    window->printer().setOutputFileName(QString::fromStdString(pdf.string()));
    answerModal([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->accept(); });
    entry(*window, "File", "Print Topic...")->trigger();
    EXPECT_TRUE(window->noticeBar().isVisible());
    EXPECT_TRUE(window->noticeBar().text().contains(QString::fromStdString(pdf.string()))) << window->noticeBar().text().toStdString();
}

}  // namespace
}  // namespace help::testing

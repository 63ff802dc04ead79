// WinHelp's commands in the viewer window: what its menu bar, its
// Print button and the macros About, Annotate, BookmarkDefine, CopyTopic,
// FileOpen, HelpOnTop and Print do.
#include <iostream>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocumentFragment>

#include "help/viewer/navigation/LinkLocation.h"
#include "help/viewer/notes/NoteDialogs.h"
#include "help/viewer/window/AboutBox.h"
#include "help/viewer/window/MenuBar.h"
#include "help/viewer/window/Printing.h"
#include "help/viewer/window/TopicView.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {
namespace {

// What Font Small, Normal and Large set the zoom to; a zoom between them
// (by Ctrl+Plus and Ctrl+Minus) shows as the nearest.
constexpr double smallFont = 0.8, largeFont = 1.25;

}  // namespace

void ViewerWindow::about() {
    auto box = aboutBox(m_file, QString::fromStdString(m_path.filename().string()), m_settings.version, this);
    box->exec();
}

// The dialog has three outcomes: Cancel leaves the notes alone, Save stores the text, and the
// remaining choice stores an empty string in its place. With no topic shown there is nothing to
// annotate.
void ViewerWindow::annotate() {
    auto current = m_navigation.current();
    if (!current) return;
    AnnotationDialog dialog(topicTitle(*current), QString::fromStdString(m_notes.annotation(*current)), this);
    dialog.exec();
    if (dialog.choice() == NoteChoice::Cancel) return;
    m_notes.setAnnotation(*current, dialog.choice() == NoteChoice::Save ? dialog.text().toStdString() : std::string());
    saveNotes();
    // A view given new content starts at its top (TopicView::showContent), so the reader's place
    // is read before the topic is rendered again and put back after.
    int scroll = m_topic->verticalScrollBar()->value();
    render();
    m_topic->verticalScrollBar()->setValue(scroll);
}

// Save adds a bookmark at the current topic under the name typed; the other choice but Cancel
// removes the one chosen in the dialog's list. Both store the notes at once and then refresh the
// menus.
void ViewerWindow::defineBookmark() {
    auto current = m_navigation.current();
    if (!current) return;
    BookmarkDialog dialog(topicTitle(*current), bookmarkNames(), this);
    dialog.exec();
    if (dialog.choice() == NoteChoice::Cancel) return;
    if (dialog.choice() == NoteChoice::Save) {
        // A bookmark is found by its name (gotoBookmark), so one without a name is not added, and
        // nothing is saved.
        if (dialog.name().isEmpty()) return;
        m_notes.addBookmark({dialog.name().toStdString(), *current});
    } else {
        m_notes.removeBookmark(dialog.chosen().toStdString());
    }
    saveNotes();
    m_menus->refresh();
}

void ViewerWindow::gotoBookmark(const QString& name) {
    for (const auto& bookmark : m_notes.bookmarks())
        if (QString::fromStdString(bookmark.name) == name) showTopic(bookmark.topic);
}

QStringList ViewerWindow::bookmarkNames() const {
    QStringList names;
    for (const auto& bookmark : m_notes.bookmarks()) names << QString::fromStdString(bookmark.name);
    return names;
}

// Tells of a store that failed to load, on the error stream and in the window. switchTo calls it
// last, after it hides the notice of the file before, or this one would be hidden with it.
void ViewerWindow::noticeUnreadableNotes() {
    if (m_notes.loadError().empty()) return;
    std::cerr << "discmenu-help: " << m_notes.loadError() << '\n';
    showNotice(tr("The annotations and bookmarks of this file cannot be read: %1. They are kept as they are; "
                  "what you add now is kept in a new store, and the old one is moved aside.")
                   .arg(QString::fromStdString(m_notes.loadError())));
}

// A failed save leaves the notes in memory, so the reader can go on with them until the viewer
// closes. A save that worked is silent, unless an unreadable store was set aside, whose new place
// is then named.
void ViewerWindow::saveNotes() {
    auto error = m_notes.save();
    if (!error.empty()) {
        std::cerr << "discmenu-help: " << error << '\n';
        showNotice(tr("The annotations and bookmarks cannot be kept: %1. They stay until the viewer closes.")
                       .arg(QString::fromStdString(error)));
    } else if (!m_notes.keptAside().empty()) {
        showNotice(tr("The store of annotations and bookmarks that could not be read is kept as %1.")
                       .arg(QString::fromStdString(m_notes.keptAside().string())));
    }
}

// The selected text, or where none is selected the whole topic, its fixed
// region first.
void ViewerWindow::copyTopic() {
    QString text;
    // A selection in the body wins over one in the fixed region. toPlainText() of the fragment
    // gives line breaks between paragraphs, where selectedText() would give Unicode paragraph
    // separators.
    if (m_topic->textCursor().hasSelection()) text = m_topic->textCursor().selection().toPlainText();
    else if (m_nonScrolling->textCursor().hasSelection()) text = m_nonScrolling->textCursor().selection().toPlainText();
    else {
        // isHidden() asks whether the region itself was hidden; isVisible() would be false also
        // while the whole window is not on screen.
        if (!m_nonScrolling->isHidden()) text = m_nonScrolling->document()->toPlainText() + QLatin1Char('\n');
        text += m_topic->document()->toPlainText();
    }
    QApplication::clipboard()->setText(text);
}

void ViewerWindow::copyLinkLocation(const Link& link) {
    QApplication::clipboard()->setText(QString::fromStdString(linkLocation(m_file, m_path.filename().string(), link)));
}

void ViewerWindow::openFile() {
    QString chosen = QFileDialog::getOpenFileName(this, tr("Open"), QString::fromStdString(m_path.parent_path().string()),
                                                  tr("Help files (*.hlp *.HLP);;All files (*)"));
    // The window does not open the file itself: it passes the path on by signal. A cancelled
    // dialog gives an empty string and no signal.
    if (!chosen.isEmpty()) emit openRequested(chosen.toStdString());
}

// Made at the first print and then kept, so that what the reader sets in the print dialog still
// holds the next time it opens.
QPrinter& ViewerWindow::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ViewerWindow::printTopic() {
    if (auto current = m_navigation.current()) printWithDialog({*current});
}

void ViewerWindow::printAllTopics() {
    std::vector<std::uint32_t> all;
    for (std::uint32_t topic = 0; topic < m_file.topics.size(); ++topic)
        if (!m_file.topics[topic].title.empty() || !m_file.decodeTopic(topic).body.empty()) all.push_back(topic);
    printWithDialog(all);
}

void ViewerWindow::printWithDialog(const std::vector<std::uint32_t>& topics) {
    QPrintDialog dialog(&printer(), this);
    // The count picks the caption: a file with a single topic to print says "Print Topic" even
    // when all were asked for.
    dialog.setWindowTitle(topics.size() == 1 ? tr("Print Topic") : tr("Print All Topics"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return;
    auto error = printTopics(m_file, topics, *m_pictures, printer());
    if (!error.empty()) {
        std::cerr << "discmenu-help: " << error << '\n';
        showNotice(tr("The topic is not printed: %1.").arg(QString::fromStdString(error)));
    }
}

void ViewerWindow::setKeepOnTop(bool onTop) {
    m_keepOnTop = onTop;
    // Qt hides a window when its flags change, so whether it was shown is asked before the change
    // and it is shown again after. A window not yet shown stays hidden.
    bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) show();
}

// The limits lie midway between the sizes: (0.8 + 1) / 2 = 0.9 and (1.25 + 1) / 2 = 1.125. So a
// zoom of 0.85 is Small, 1.1 is Normal and 1.2 is Large. The three zooms setFontSize sets fall
// well inside their own ranges, so each reads back as the size chosen.
ViewerWindow::FontSize ViewerWindow::fontSize() const {
    if (m_zoom < (smallFont + 1.0) / 2) return FontSize::Small;
    if (m_zoom > (largeFont + 1.0) / 2) return FontSize::Large;
    return FontSize::Normal;
}

void ViewerWindow::setFontSize(FontSize size) {
    setZoom(size == FontSize::Small ? smallFont : size == FontSize::Large ? largeFont : 1.0);
}

void ViewerWindow::setSystemColours(bool system) {
    m_systemColours = system;
    applyColours();
    int scroll = m_topic->verticalScrollBar()->value();
    render();
    m_topic->verticalScrollBar()->setValue(scroll);
}

}  // namespace help::viewer

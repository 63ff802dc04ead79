// Links, popups and macros that lead into another help file beside the
// one shown: the file is read once (by the window's HelpOpener) and shown
// in this window, and Back leads out of it into the file before.
#include <iostream>

#include <QLabel>
#include <QTabWidget>

#include "help/viewer/contents/ContentsPanel.h"
#include "help/viewer/macros/Macro.h"
#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/navigation/SiblingFile.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/search/IndexPanel.h"
#include "help/viewer/search/SearchPanel.h"
#include "help/viewer/window/ButtonBar.h"
#include "help/viewer/window/MenuBar.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/SecondaryWindow.h"
#include "help/viewer/window/TopicChooser.h"
#include "help/viewer/window/TopicView.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {

// Finds the file `name` leads to, first on the shelf of files read before, then in the folder of
// the file shown, where it is read and shelved. `name` may carry a window ("file>window"); only
// its file part is looked up. `readNow` becomes true only when this call did the reading. `quiet`
// silences only the notice of a file that is not there; one that cannot be read is still told of.
// Null means there is no file to show. The shelf holds pointers, so the result stays valid when
// more files are shelved.
OpenedHelp* ViewerWindow::fileBeside(const std::string& name, bool* readNow, bool quiet) {
    if (readNow) *readNow = false;
    for (auto& shelved : m_shelf)
        if (namesFile(shelved->path, splitFileArgument(name).file)) return shelved.get();
    QString shownName = QString::fromStdString(name);
    if (!m_opener) {
        showNotice(tr("This link leads into another help file, %1, which this window cannot open.").arg(shownName));
        return nullptr;
    }
    auto path = siblingFile(m_path, splitFileArgument(name).file);
    if (!path && quiet) return nullptr;
    if (!path) {
        // A bare file name has an empty parent path; the notice then names the current folder as
        // ".".
        auto folder = m_path.parent_path().empty() ? std::filesystem::path(".") : m_path.parent_path();
        showNotice(tr("This link leads into another help file, %1, which is not in %2.")
                       .arg(shownName, QString::fromStdString(folder.string())));
        return nullptr;
    }
    try {
        // The file is read before the shelf grows, so a reader that throws leaves no half-made
        // entry behind.
        m_shelf.push_back(std::make_unique<OpenedHelp>(m_opener(*path)));
    } catch (const std::exception& error) {
        std::cerr << "discmenu-help: " << error.what() << '\n';
        showNotice(tr("This link leads into another help file, which cannot be read: %1").arg(QString::fromStdString(error.what())));
        return nullptr;
    }
    // The path is what later searches compare, here and in backIntoFile; without it the file would
    // be read again at each link.
    m_shelf.back()->path = *path;
    if (readNow) *readNow = true;
    return m_shelf.back().get();
}

// The file shown and `file` change places: `file` leaves the shelf, and
// everything the window made from the file before is made again.
void ViewerWindow::switchTo(OpenedHelp& file) {
    if (m_popup) m_popup->close();
    // Secondary windows show the file they were opened for.
    for (auto& [name, window] : m_secondary)
        if (window) window->close();
    m_secondary.clear();
    // After the swaps the shelf entry holds the file just left, ready for Back, and nothing is
    // read or copied. m_file is the same object as before with other contents, so whatever was
    // worked out from it is stale from here on; the steps below make it anew and must come after
    // the swaps.
    std::swap(m_file, file.file);
    std::swap(m_path, file.path);
    std::swap(m_contents, file.contents);
    m_macros.fileChanged();
    // The store is found from the new file and its path. Without a notes folder the notes start
    // empty.
    m_notes = m_settings.notesFolder.empty() ? ReaderNotes()
                                             : ReaderNotes(ReaderNotes::storeFor(m_settings.notesFolder, m_file, m_path));
    m_pictures = std::make_unique<PictureCache>(m_file, m_pictureRatio);

    // Deleting the panels takes their tabs away and with them the current index, so it is kept
    // first and set again once buildPanels has made the new ones. Until then the three panel
    // pointers lead nowhere and must not be used.
    int tab = m_tabs->currentIndex();
    for (QWidget* panel : std::initializer_list<QWidget*>{m_contentsPanel, m_index, m_search}) delete panel;
    buildPanels();
    m_tabs->setCurrentIndex(tab);

    m_buttonBar->reset(m_file);

    QString name = QString::fromStdString(m_path.filename().string());
    // The caption is settled in steps, each overriding the one before: the file's name, its title,
    // then the caption of its window "main", in whatever case that name is written.
    setWindowTitle(m_file.title.empty() ? name : QString::fromStdString(m_file.title));
    for (const auto& window : m_file.windows)
        if (asciiLowered(window.name) == "main" && !window.caption.empty()) setWindowTitle(QString::fromStdString(window.caption));
    applyColours();
    m_menus->refresh();
    // The old notice spoke of the file before. It goes before the new file's notes are checked,
    // which may put up a notice of their own.
    m_notice->hide();
    noticeUnreadableNotes();
}

// Makes the other file the one shown and remembers the way back, but shows no topic: that is left
// to the caller. When the file cannot be had, fileBeside has said why and the window is unchanged.
bool ViewerWindow::enterFile(const std::string& name) {
    // A file read now runs its start macros as it opens; one shown
    // before (Back, or a link into it again) does not.
    bool firstTime = false;
    OpenedHelp* other = fileBeside(name, &firstTime);
    if (!other) return false;
    // Must come before switchTo, which changes m_path. The navigation leaves with its path, and
    // the new file starts with an empty one.
    m_fileBack.push_back({m_path, std::move(m_navigation)});
    m_navigation = Navigation();
    switchTo(*other);
    // The macros act on the file shown, so they wait until the switch is done.
    if (firstTime)
        for (const auto& macro : m_file.startMacros) m_macros.run(macro);
    return true;
}

// The target can be resolved only once the file is entered, as m_file is then the file it belongs
// to. A target not found does not undo the switch: an empty target is resolved in its place, and
// the reader can go Back.
void ViewerWindow::jumpIntoFile(const std::string& name, const TopicTarget& target) {
    if (!enterFile(name)) return;
    auto topic = resolveTarget(m_file, target);
    if (!topic || *topic >= m_file.topics.size()) {
        showNotice(tr("The link leads to a topic that %1 does not hold; it opens at its contents.")
                       .arg(QString::fromStdString(m_path.filename().string())));
        topic = resolveTarget(m_file, TopicTarget{});
    }
    if (topic) showTopic(*topic);
}

// The other file is only read from its shelf entry: the window keeps its own file, panels and
// navigation, and no step back is recorded.
void ViewerWindow::popupFromFile(const std::string& name, const TopicTarget& target) {
    OpenedHelp* other = fileBeside(name);
    if (!other) return;
    auto topic = resolveTarget(other->file, target);
    if (!topic || *topic >= other->file.topics.size()) {
        showNotice(tr("This popup is a topic that %1 does not hold.").arg(QString::fromStdString(other->path.filename().string())));
        return;
    }
    if (m_popup) m_popup->close();
    m_popup = new PopupFrame(this);
    connect(m_popup, &PopupFrame::linkFollowed, this, &ViewerWindow::followLink);
    const Topic& shown = other->file.topics[*topic];
    const DecodedTopic decoded = other->file.decodeTopic(*topic);
    // A popup is a single view, so the fixed region and the body are joined into one run of
    // blocks, the fixed region on top.
    std::vector<Block> blocks = decoded.nonScrolling;
    blocks.insert(blocks.end(), decoded.body.begin(), decoded.body.end());
    // The popup's pictures are the other file's; the document keeps the images it shows.
    PictureCache pictures(other->file, m_pictureRatio);
    QString title = shown.title.empty() ? tr("Topic %1").arg(*topic) : QString::fromStdString(shown.title);
    m_popup->popup(buildTopicDocument(other->file, blocks, pictures, m_zoom), title, QCursor::pos());
}

void ViewerWindow::followIntoFile(const Link& link) {
    TopicTarget target;
    // A topic number names the topic directly and wins; the hash is used only where the link has
    // no number.
    if (link.topicNumber) target.topicNumber = link.topicNumber;
    else target.hash = link.hash;
    if (link.kind == Link::Kind::Popup) popupFromFile(link.file, target);
    else jumpIntoFile(link.file, target);
}

// Searches the files the contents file links for the keywords. The file shown is skipped, since
// its own topics are looked up by the caller. A linked file that is not on the disk is passed over
// without a notice, as the reader did not ask for it. Results carry the file's name and not a
// pointer, because a shelf entry changes its file at each switchTo.
std::vector<ViewerWindow::Elsewhere> ViewerWindow::linkedKeywordTopics(const std::vector<std::string>& keywords,
                                                                      bool aKeywords) {
    std::vector<Elsewhere> found;
    if (!m_contents) return found;
    for (const auto& linked : m_contents->links) {
        if (isThisFile(linked)) continue;
        OpenedHelp* other = fileBeside(linked, nullptr, true);
        if (!other) continue;
        for (auto topic : keywordTopics(other->file, keywords, aKeywords)) found.push_back({linked, topic});
    }
    return found;
}

void ViewerWindow::offerTopicsFound(const std::vector<std::uint32_t>& here, const std::vector<Elsewhere>& elsewhere) {
    if (elsewhere.empty()) chooseAmong(tr("Topics Found"), tr("&Choose a topic, then click Display:"), here);
    else chooseAcrossFiles(here, elsewhere);
}

void ViewerWindow::chooseAcrossFiles(const std::vector<std::uint32_t>& here, const std::vector<Elsewhere>& elsewhere) {
    if (m_chooser) m_chooser->close();
    // The chooser names its entries by number: the topics here first, then the others.
    std::vector<TopicChooser::Entry> entries;
    // The number is taken before the entry is added, so it equals the entry's row. With two topics
    // here and three elsewhere, rows 0 and 1 are here and 2 to 4 elsewhere; choosing 3 gives 3 - 2
    // = 1, the second of `elsewhere`.
    for (auto topic : here) entries.push_back({topicTitle(topic), std::uint32_t(entries.size())});
    for (const auto& other : elsewhere) {
        OpenedHelp* file = fileBeside(other.file, nullptr, true);
        QString title = file && !file->file.topics[other.topic].title.empty() ? QString::fromStdString(file->file.topics[other.topic].title)
                                                                              : tr("Topic %1").arg(other.topic);
        entries.push_back({tr("%1 (%2)").arg(title, QString::fromStdString(other.file)), std::uint32_t(entries.size())});
    }
    m_chooser = new TopicChooser(tr("Topics Found"), tr("&Choose a topic, then click Display:"), entries, this);
    // Both lists are captured by copy: the chooser is shown without waiting, so the choice comes
    // after this function has returned.
    connect(m_chooser, &TopicChooser::chosen, this, [this, here, elsewhere](std::uint32_t chosen) {
        if (chosen < here.size()) showTopic(here[chosen]);
        else if (chosen - here.size() < elsewhere.size()) {
            const auto& other = elsewhere[chosen - here.size()];
            jumpIntoFile(other.file, TopicTarget{{}, {}, other.topic});
        }
    });
    m_chooser->show();
}

// Undoes one enterFile. The file is sought by path, since a shelf entry does not keep to one file:
// going from A to B leaves A in B's entry, going on to C leaves B in C's, and Back from C finds B
// there and leaves C in its place.
void ViewerWindow::backIntoFile() {
    if (m_fileBack.empty()) return;
    Left left = std::move(m_fileBack.back());
    OpenedHelp* before = nullptr;
    for (auto& shelved : m_shelf)
        if (shelved->path == left.path) before = shelved.get();
    if (!before) return;
    m_fileBack.pop_back();
    switchTo(*before);
    // Set only after the switch, so that the topic number read from it on the next line is looked
    // up in the file it belongs to.
    m_navigation = std::move(left.navigation);
    if (auto topic = m_navigation.current()) display(*topic);
}

}  // namespace help::viewer

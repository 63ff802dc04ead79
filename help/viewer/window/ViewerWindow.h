#pragma once
// The window of the WinHelp viewer: the menu bar (MenuBar), the button
// bar, a bar for what the file asked that the viewer will not do, the
// Contents, Index and Search tabs, and the topic: its non-scrolling region
// fixed above the part that scrolls. It has the file's macros carried out
// on it (ViewerMacroTarget), keeps where the reader has been (Navigation)
// and the reader's annotations and bookmarks (ReaderNotes), and shows
// topics meant for the file's secondary windows in windows of their own.
//
// It reads no file: it is handed a HelpFile that has been read, so that a
// file that cannot be read is reported before any window is made, and a
// HelpOpener for the other help files a link leads into, which it then
// shows in its place.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPointer>

#include "help/format/HelpDocument.h"
#include "help/viewer/contents/ContentsFile.h"
#include "help/viewer/document/PictureImage.h"
#include "help/viewer/navigation/Navigation.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/notes/ReaderNotes.h"
#include "help/viewer/window/ViewerMacroTarget.h"
#include "help/viewer/window/ViewerSettings.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace help::viewer {

class ButtonBar;
class ContentsPanel;
class MenuBar;
class IndexPanel;
class PopupFrame;
class SearchPanel;
class SecondaryWindow;
class TopicChooser;
class TopicView;

// A help file read, with the .cnt beside it.
struct OpenedHelp {
    HelpFile file;
    std::filesystem::path path;
    std::optional<ContentsFile> contents;
};
// Reads the help file at a path for the window; throws (BadHelpFile, or
// any std::exception) with the reason when it cannot.
using HelpOpener = std::function<OpenedHelp(const std::filesystem::path&)>;

class ViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    ViewerWindow(HelpFile file, std::filesystem::path path, std::optional<ContentsFile> contents,
                 ViewerSettings settings = {}, QWidget* parent = nullptr);
    ~ViewerWindow() override;

    // Runs the file's start macros, then shows `topic`, or (when none is
    // given and the macros showed none) the contents topic or the first.
    void start(std::optional<std::uint32_t> topic);
    void showTopic(std::uint32_t topic);
    void followLink(const Link& link);
    void popupTopic(std::uint32_t topic);
    // Shows `topic` in the file's secondary window `name` (ViewerSecondaryWindows.cpp),
    // made on first use; "main" is this window.
    void showInWindow(const std::string& name, std::uint32_t topic);
    SecondaryWindow* secondaryWindow(const std::string& name) const;
    // Shows `text` in the bar above the topic, until the next notice.
    void showNotice(const QString& text);
    // Writes to stderr, naming the file, what the viewer left out or did
    // not do; the notice bar is for what the reader must know.
    void warn(const std::string& what) const;

    const HelpFile& file() const { return m_file; }
    std::optional<std::uint32_t> currentTopic() const { return m_navigation.current(); }
    // Where the reader has been in the file shown, and the marks its
    // macros set; another file shown has its own.
    Navigation& navigation() { return m_navigation; }
    const Navigation& navigation() const { return m_navigation; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // The moves the buttons, the keys and the macros share.
    void back();
    void showContents();
    void showIndex();
    void showSearch();
    void showHistory();
    void next();
    void previous();

    // What the file's macros run on, and the buttons they make and bind.
    ViewerMacroTarget& macros() { return m_macros; }
    ButtonBar& buttonBar() { return *m_buttonBar; }

    // How another help file beside this one is read, for the jumps, popups
    // and macros that lead into it (ViewerFiles.cpp). Without one, such a
    // link says in the notice bar that it cannot be followed.
    void setOpener(HelpOpener opener) { m_opener = std::move(opener); }
    const std::filesystem::path& path() const { return m_path; }
    // Whether a link's or macro's file argument ("", "this.hlp",
    // "this.hlp>window") names the file shown.
    bool isThisFile(const std::string& file) const;
    // A topic of another help file, by the file's name as written.
    struct Elsewhere {
        std::string file;
        std::uint32_t topic;
    };
    // Shows the file `name` (a macro's or link's file argument), leaving a
    // way Back into this one; false, and nothing changes, when it cannot.
    bool enterFile(const std::string& name);
    // Shows the target topic of the file `name` (its contents where it
    // holds no such topic), or its topic as a popup over this file.
    void jumpIntoFile(const std::string& name, const TopicTarget& target);
    void popupFromFile(const std::string& name, const TopicTarget& target);
    // The topics of `keywords` in the help files the contents file links (:Link).
    std::vector<Elsewhere> linkedKeywordTopics(const std::vector<std::string>& keywords, bool aKeywords);
    // Topics Found: the topics of a keyword, here and in linked files, to choose from.
    void offerTopicsFound(const std::vector<std::uint32_t>& here, const std::vector<Elsewhere>& elsewhere);

    // WinHelp's commands (ViewerCommands.cpp), as the menus, the buttons
    // and the macros reach them.
    void about();
    void annotate();
    void defineBookmark();
    void copyTopic();
    void openFile();
    void printTopic();
    void printAllTopics();
    void gotoBookmark(const QString& name);
    QStringList bookmarkNames() const;
    bool keepOnTop() const { return m_keepOnTop; }
    void setKeepOnTop(bool onTop);
    enum class FontSize { Small, Normal, Large };
    FontSize fontSize() const;
    void setFontSize(FontSize size);
    bool systemColours() const { return m_systemColours; }
    void setSystemColours(bool system);
    const ReaderNotes& notes() const { return m_notes; }
    // The printer Print Topic offers in its dialog, kept between prints as
    // WinHelp's Print Setup kept it.
    QPrinter& printer();

    // The parts of the window, for the tests that drive it.
    TopicView& topicView() { return *m_topic; }
    TopicView& nonScrollingView() { return *m_nonScrolling; }
    QTabWidget& tabs() { return *m_tabs; }
    IndexPanel& indexPanel() { return *m_index; }
    SearchPanel& searchPanel() { return *m_search; }
    ContentsPanel& contentsPanel() { return *m_contentsPanel; }
    QLabel& noticeBar() { return *m_notice; }
    QPushButton* button(const std::string& id) const;
    PopupFrame* popup() const;
    TopicChooser* chooser() const;

signals:
    // File > Open chose this help file; whoever made the window opens it.
    void openRequested(const std::filesystem::path& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanels();
    // Another help file, by the name a link or macro gives: one read
    // before, or read now from beside this one. Null, and the notice bar
    // says why, when there is none to read.
    // `readNow` says whether it was read by this call.
    // `quiet`: a file that is not there is no notice (a :Link'd file).
    OpenedHelp* fileBeside(const std::string& name, bool* readNow = nullptr, bool quiet = false);
    // Shows `file` (from m_shelf) in the window, this one going on the shelf.
    void switchTo(OpenedHelp& file);
    void followIntoFile(const Link& link);
    // Back from the first topic shown of a file: the file shown before it.
    void backIntoFile();
    // Topics Found, with topics of this file and of linked ones.
    void chooseAcrossFiles(const std::vector<std::uint32_t>& here, const std::vector<Elsewhere>& elsewhere);
    void buildShortcuts();
    void placeAsTheFileAsks(const Window& window);
    void render();
    void fitNonScrolling();
    void display(std::uint32_t topic);
    void runEntryMacros(const Topic& shown);
    void chooseAmong(const QString& caption, const QString& label, const std::vector<std::uint32_t>& topics);
    QString topicTitle(std::uint32_t topic) const;
    void applyColours();
    void printWithDialog(const std::vector<std::uint32_t>& topics);
    // Writes the notes; a failure is shown, and the notes stay in memory.
    void saveNotes();
    // The notice bar names a store of notes that could not be read.
    void noticeUnreadableNotes();
    void copyLinkLocation(const Link& link);

    HelpFile m_file;
    std::filesystem::path m_path;
    ViewerSettings m_settings;
    ReaderNotes m_notes;
    std::unique_ptr<QPrinter> m_printer;
    bool m_keepOnTop = false;
    bool m_systemColours = false;
    std::optional<ContentsFile> m_contents;
    Navigation m_navigation;
    ViewerMacroTarget m_macros{*this};
    std::unique_ptr<PictureCache> m_pictures;
    qreal m_pictureRatio = 1.0;
    double m_zoom = 1.0;
    int m_macroDepth = 0;

    ButtonBar* m_buttonBar = nullptr;
    QLabel* m_notice = nullptr;
    QTabWidget* m_tabs = nullptr;
    ContentsPanel* m_contentsPanel = nullptr;
    IndexPanel* m_index = nullptr;
    SearchPanel* m_search = nullptr;
    TopicView* m_nonScrolling = nullptr;
    TopicView* m_topic = nullptr;
    QPointer<PopupFrame> m_popup;
    QPointer<TopicChooser> m_chooser;
    MenuBar* m_menus = nullptr;

    HelpOpener m_opener;
    // The other help files read in this window, kept for Back and for
    // links into them again; the file shown is m_file.
    std::vector<std::unique_ptr<OpenedHelp>> m_shelf;
    // The way Back crosses into the files shown before: each with where
    // the reader had been in it.
    struct Left {
        std::filesystem::path path;
        Navigation navigation;
    };
    std::vector<Left> m_fileBack;
    std::map<std::string, QPointer<SecondaryWindow>> m_secondary;  // by lower-cased name
};

}  // namespace help::viewer

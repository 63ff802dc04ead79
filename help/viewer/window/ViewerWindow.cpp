#include "help/viewer/window/ViewerWindow.h"

#include <iostream>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "help/viewer/contents/ContentsPanel.h"
#include "help/viewer/document/TopicMarks.h"
#include "help/viewer/macros/Macro.h"
#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/navigation/SiblingFile.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/search/IndexPanel.h"
#include "help/viewer/search/SearchPanel.h"
#include "help/viewer/window/ButtonBar.h"
#include "help/viewer/window/MenuBar.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/TopicChooser.h"
#include "help/viewer/window/TopicView.h"

namespace help::viewer {
namespace {

constexpr double zoomStep = 1.2;
constexpr double smallestZoom = 0.5, largestZoom = 4.0;
// Entry macros may jump, and the topic jumped to may have its own: this
// many jumps inside macros, and the next one is refused as a loop.
constexpr int deepestMacroJump = 8;

QColor colour(const Colour& c) { return QColor(c.red, c.green, c.blue); }

const Window* mainWindowOf(const HelpFile& file) {
    for (const auto& window : file.windows)
        if (asciiLowered(window.name) == "main") return &window;
    return nullptr;
}

}  // namespace

ViewerWindow::ViewerWindow(HelpFile file, std::filesystem::path path, std::optional<ContentsFile> contents,
                           ViewerSettings settings, QWidget* parent)
    : QMainWindow(parent), m_file(std::move(file)), m_path(std::move(path)), m_settings(std::move(settings)),
      m_contents(std::move(contents)) {
    if (!m_settings.notesFolder.empty()) m_notes = ReaderNotes(ReaderNotes::storeFor(m_settings.notesFolder, m_file, m_path));
    QString name = QString::fromStdString(m_path.filename().string());
    setWindowTitle(m_file.title.empty() ? name : QString::fromStdString(m_file.title));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);

    m_buttonBar = new ButtonBar(*this, m_file, central);
    column->addWidget(m_buttonBar);

    m_notice = new QLabel(central);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->setFrameShape(QFrame::StyledPanel);
    m_notice->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; color: black; padding: 4px; }"));
    m_notice->setAccessibleName(tr("Notice"));
    m_notice->hide();
    column->addWidget(m_notice);

    auto* splitter = new QSplitter(central);
    m_tabs = new QTabWidget(splitter);
    buildPanels();

    auto* topicArea = new QWidget(splitter);
    auto* topicColumn = new QVBoxLayout(topicArea);
    topicColumn->setContentsMargins(0, 0, 0, 0);
    topicColumn->setSpacing(0);
    m_nonScrolling = new TopicView(topicArea, TopicView::Role::FixedRegion);
    m_topic = new TopicView(topicArea);
    topicColumn->addWidget(m_nonScrolling);
    topicColumn->addWidget(m_topic, 1);
    for (auto* view : {m_nonScrolling, m_topic}) {
        connect(view, &TopicView::linkFollowed, this, &ViewerWindow::followLink);
        connect(view, &TopicView::linkLocationCopied, this, &ViewerWindow::copyLinkLocation);
    }
    connect(m_topic, &TopicView::annotationOpened, this, &ViewerWindow::annotate);
    applyColours();
    splitter->addWidget(m_tabs);
    splitter->addWidget(topicArea);
    splitter->setStretchFactor(1, 1);
    column->addWidget(splitter, 1);
    setCentralWidget(central);
    m_menus = new MenuBar(*menuBar(), *this);
    buildShortcuts();
    noticeUnreadableNotes();

    resize(820, 600);
    if (const auto* window = mainWindowOf(m_file)) placeAsTheFileAsks(*window);
    // The tabs as wide as the contents' titles need, within half the window.
    int tabsWidth = std::clamp(m_tabs->sizeHint().width(), 240, std::max(240, width() / 2));
    splitter->setSizes({tabsWidth, std::max(1, width() - tabsWidth)});
    m_pictureRatio = devicePixelRatioF();
    m_pictures = std::make_unique<PictureCache>(m_file, m_pictureRatio);
}

ViewerWindow::~ViewerWindow() = default;

// The file's main window: its caption, and its size in WinHelp's units of
// 1/1024 of the screen, no smaller than the window's parts need.
void ViewerWindow::placeAsTheFileAsks(const Window& window) {
    if (!window.caption.empty()) setWindowTitle(QString::fromStdString(window.caption));
    auto* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown || !window.width || !window.height) return;
    QSize available = shown->availableSize();
    resize(std::max(480, *window.width * available.width() / 1024), std::max(360, *window.height * available.height() / 1024));
}

// The file's background colours, unless the reader asked for the system's.
void ViewerWindow::applyColours() {
    const auto* window = mainWindowOf(m_file);
    auto paint = [this](TopicView& view, const std::optional<Colour>& background) {
        QPalette palette = QApplication::palette(&view);
        if (background && !m_systemColours) palette.setColor(QPalette::Base, colour(*background));
        view.setPalette(palette);
    };
    paint(*m_topic, window ? window->background : std::nullopt);
    paint(*m_nonScrolling, window ? window->nonScrollingBackground : std::nullopt);
}

// The Contents, Index and Search tabs of the file shown: made again when
// the window shows another file.
void ViewerWindow::buildPanels() {
    m_contentsPanel = new ContentsPanel(m_file, m_contents, m_tabs);
    m_index = new IndexPanel(m_file, m_tabs);
    m_search = new SearchPanel(m_file, m_tabs);
    m_tabs->addTab(m_contentsPanel, tr("Contents"));
    m_tabs->addTab(m_index, tr("Index"));
    m_tabs->addTab(m_search, tr("Search"));
    connect(m_contentsPanel, &ContentsPanel::topicChosen, this, &ViewerWindow::showTopic);
    connect(m_contentsPanel, &ContentsPanel::otherFileChosen, this,
            [this](const std::string& file, const std::string& context) { m_macros.jumpToContext(file, context); });
    connect(m_search, &SearchPanel::topicChosen, this, &ViewerWindow::showTopic);
    connect(m_index, &IndexPanel::keywordChosen, this,
            [this](const std::string& keyword) { m_macros.keywordLink({keyword}, false); });
}

void ViewerWindow::buildShortcuts() {
    auto shortcut = [this](const QKeySequence& keys, auto action, QWidget* scope = nullptr) {
        auto* made = new QShortcut(keys, scope ? scope : this);
        if (scope) made->setContext(Qt::WidgetWithChildrenShortcut);
        connect(made, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { back(); });
    // Backspace is Back in the topic only: in the fields it deletes.
    shortcut(QKeySequence(Qt::Key_Backspace), [this] { back(); }, m_topic);
    shortcut(QKeySequence(Qt::Key_Backspace), [this] { back(); }, m_nonScrolling);
    shortcut(QKeySequence::ZoomIn, [this] { setZoom(m_zoom * zoomStep); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { setZoom(m_zoom * zoomStep); });
    shortcut(QKeySequence::ZoomOut, [this] { setZoom(m_zoom / zoomStep); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setZoom(1.0); });
}

QPushButton* ViewerWindow::button(const std::string& id) const { return m_buttonBar->button(id); }
PopupFrame* ViewerWindow::popup() const { return m_popup; }
TopicChooser* ViewerWindow::chooser() const { return m_chooser; }

void ViewerWindow::start(std::optional<std::uint32_t> topic) {
    for (const auto& macro : m_file.startMacros) m_macros.run(macro);
    if (topic) showTopic(*topic);
    else if (!m_navigation.current())
        if (auto first = firstTopic(m_file)) showTopic(*first);
}

void ViewerWindow::showTopic(std::uint32_t topic) {
    if (topic >= m_file.topics.size()) return;
    m_navigation.visit(topic);
    display(topic);
}

void ViewerWindow::display(std::uint32_t topic) {
    render();
    runEntryMacros(m_file.topics[topic]);
}

void ViewerWindow::runEntryMacros(const Topic& shown) {
    if (m_macroDepth >= deepestMacroJump) {
        warn("the entry macros of \"" + shown.title + "\" are not run: the topics' macros jump in a loop");
        return;
    }
    ++m_macroDepth;
    for (const auto& macro : shown.entryMacros) m_macros.run(macro);
    --m_macroDepth;
}

void ViewerWindow::render() {
    auto current = m_navigation.current();
    if (!current) return;
    const Topic& topic = m_file.topics[*current];
    QString title = topicTitle(*current);
    auto report = [this](const TopicContent& content) {
        for (const auto& error : content.pictureErrors) warn("a picture is left out: " + error);
    };
    const DecodedTopic decoded = m_file.decodeTopic(*current);
    if (!decoded.damage.empty()) warn("the topic is cut short: " + decoded.damage);
    auto body = buildTopicDocument(m_file, decoded.body, *m_pictures, m_zoom);
    report(body);
    if (m_systemColours) useSystemColours(*body.document);
    bool annotated = !m_notes.annotation(*current).empty();
    if (annotated) addAnnotationMark(*body.document);
    // The paper clip is a picture: a screen reader is told in words.
    m_topic->setAccessibleDescription(annotated ? tr("This topic has an annotation: the paper clip at its top opens it.") : QString());
    m_topic->showContent(std::move(body), title);
    if (decoded.nonScrolling.empty()) {
        m_nonScrolling->hide();
    } else {
        auto region = buildTopicDocument(m_file, decoded.nonScrolling, *m_pictures, m_zoom);
        report(region);
        if (m_systemColours) useSystemColours(*region.document);
        m_nonScrolling->showContent(std::move(region), tr("%1, non-scrolling region").arg(title));
        m_nonScrolling->show();
        fitNonScrolling();
    }
    m_contentsPanel->markTopic(*current);
    bool canBack = m_navigation.canGoBack() || !m_fileBack.empty();
    if (auto* backButton = button("btn_back")) backButton->setEnabled(canBack);
    if (auto* previousButton = button("btn_previous")) previousButton->setEnabled(topic.browsePrevious.has_value());
    if (auto* nextButton = button("btn_next")) nextButton->setEnabled(topic.browseNext.has_value());
}

void ViewerWindow::fitNonScrolling() {
    if (!m_nonScrolling->isHidden()) m_nonScrolling->fitHeightToDocument();
}

void ViewerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitNonScrolling();
}

// Pictures are decoded for the screen the window is on; moved to a screen
// of another device pixel ratio, they are decoded again.
void ViewerWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (devicePixelRatioF() != m_pictureRatio) {
        m_pictureRatio = devicePixelRatioF();
        m_pictures = std::make_unique<PictureCache>(m_file, m_pictureRatio);
        render();
    }
    fitNonScrolling();
}

void ViewerWindow::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, smallestZoom, largestZoom);
    int scroll = m_topic->verticalScrollBar()->value();
    render();
    m_topic->verticalScrollBar()->setValue(scroll);
}

void ViewerWindow::followLink(const Link& link) {
    if (link.kind == Link::Kind::Macro) {
        m_macros.run(link.macro);
        return;
    }
    if (!link.file.empty() && !isThisFile(link.file)) {
        followIntoFile(link);
        return;
    }
    Link here = link;
    here.file.clear();
    auto target = linkTarget(m_file, here);
    if (!target) {
        showNotice(tr("This link leads to a topic that %1 does not hold.").arg(QString::fromStdString(m_path.filename().string())));
        return;
    }
    if (link.kind == Link::Kind::Popup) popupTopic(*target);
    else if (!link.window.empty()) showInWindow(link.window, *target);
    else showTopic(*target);
}

void ViewerWindow::popupTopic(std::uint32_t topic) {
    if (m_popup) m_popup->close();
    m_popup = new PopupFrame(this);
    connect(m_popup, &PopupFrame::linkFollowed, this, &ViewerWindow::followLink);
    DecodedTopic shown = m_file.decodeTopic(topic);
    if (!shown.damage.empty()) warn("the popup is cut short: " + shown.damage);
    std::vector<Block> blocks = std::move(shown.nonScrolling);
    blocks.insert(blocks.end(), std::make_move_iterator(shown.body.begin()), std::make_move_iterator(shown.body.end()));
    m_popup->popup(buildTopicDocument(m_file, blocks, *m_pictures, m_zoom), topicTitle(topic), QCursor::pos());
}

bool ViewerWindow::isThisFile(const std::string& file) const {
    auto name = splitFileArgument(file).file;
    return name.empty() || namesFile(m_path, name);
}

void ViewerWindow::showNotice(const QString& text) {
    m_notice->setText(text);
    m_notice->show();
}

void ViewerWindow::warn(const std::string& what) const {
    std::cerr << "discmenu-help: " << m_path.string() << ": " << what << '\n';
}

void ViewerWindow::back() {
    if (auto topic = m_navigation.back()) display(*topic);
    else backIntoFile();
}

void ViewerWindow::showContents() {
    m_tabs->setCurrentWidget(m_contentsPanel);
    m_contentsPanel->setFocus();
}

void ViewerWindow::showIndex() {
    m_tabs->setCurrentWidget(m_index);
    m_index->focusWord();
}

void ViewerWindow::showSearch() {
    m_tabs->setCurrentWidget(m_search);
    m_search->focusWords();
}

// The history, the latest topic first.
void ViewerWindow::showHistory() {
    const auto& history = m_navigation.history();
    std::vector<std::uint32_t> latestFirst(history.rbegin(), history.rend());
    chooseAmong(tr("History"), tr("&Topics shown, the latest first:"), latestFirst);
}

void ViewerWindow::next() {
    if (auto current = m_navigation.current())
        if (auto topic = m_file.topics[*current].browseNext) showTopic(*topic);
}

void ViewerWindow::previous() {
    if (auto current = m_navigation.current())
        if (auto topic = m_file.topics[*current].browsePrevious) showTopic(*topic);
}

QString ViewerWindow::topicTitle(std::uint32_t topic) const {
    const auto& title = m_file.topics[topic].title;
    return title.empty() ? tr("Topic %1").arg(topic) : QString::fromStdString(title);
}

void ViewerWindow::chooseAmong(const QString& caption, const QString& label, const std::vector<std::uint32_t>& topics) {
    if (m_chooser) m_chooser->close();
    std::vector<TopicChooser::Entry> entries;
    for (auto topic : topics) entries.push_back({topicTitle(topic), topic});
    m_chooser = new TopicChooser(caption, label, entries, this);
    connect(m_chooser, &TopicChooser::chosen, this, &ViewerWindow::showTopic);
    m_chooser->show();
}

}  // namespace help::viewer

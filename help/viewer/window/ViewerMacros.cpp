// What the help file's macros do in the viewer window (MacroTarget).
#include <iostream>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "help/viewer/contents/ContentsPanel.h"
#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/search/IndexPanel.h"
#include "help/viewer/search/SearchPanel.h"
#include "help/viewer/window/PopupFrame.h"
#include "help/viewer/window/TopicChooser.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {

bool ViewerWindow::macroInThisFile(const std::string& file) {
    if (isThisFile(file)) return true;
    showNotice(tr("A macro leads into another help file, %1, which the viewer does not open.").arg(QString::fromStdString(file)));
    return false;
}

std::optional<std::uint32_t> ViewerWindow::macroTopic(const std::string& file, const std::string& context) {
    if (!macroInThisFile(file)) return std::nullopt;
    if (auto topic = m_file.topicForContext(context); topic && *topic < m_file.topics.size()) return topic;
    showNotice(tr("A macro leads to the topic \"%1\", which this help file does not hold.").arg(QString::fromStdString(context)));
    return std::nullopt;
}

void ViewerWindow::jumpToContext(const std::string& file, const std::string& context) {
    if (!isThisFile(file)) jumpIntoFile(file, TopicTarget{context, {}, {}});
    else if (auto topic = macroTopic(file, context)) showInWindow(splitFileArgument(file).window, *topic);
}

void ViewerWindow::popupContext(const std::string& file, const std::string& context) {
    if (!isThisFile(file)) popupFromFile(file, TopicTarget{context, {}, {}});
    else if (auto topic = macroTopic(file, context)) popupTopic(*topic);
}

void ViewerWindow::jumpToHash(const std::string& file, std::uint32_t hash) {
    Link link;
    link.hash = hash;
    link.file = file;
    followLink(link);
}

void ViewerWindow::popupHash(const std::string& file, std::uint32_t hash) {
    Link link;
    link.kind = Link::Kind::Popup;
    link.hash = hash;
    link.file = file;
    followLink(link);
}

void ViewerWindow::jumpToContents(const std::string& file) {
    if (!isThisFile(file)) {
        jumpIntoFile(file, TopicTarget{});
        return;
    }
    if (m_contentsTopic && *m_contentsTopic < m_file.topics.size()) showTopic(*m_contentsTopic);
    else if (auto first = firstTopic(m_file)) showTopic(*first);
}

void ViewerWindow::jumpToKeyword(const std::string& file, const std::string& keyword) {
    if (isThisFile(file) || enterFile(file)) keywordLink({keyword}, false);
}

void ViewerWindow::keywordLink(const std::vector<std::string>& keywords, bool aKeywords) {
    std::vector<std::uint32_t> topics = keywordTopics(m_file, keywords, aKeywords);
    // The files the contents file links (:Link) are searched too.
    auto elsewhere = linkedKeywordTopics(keywords, aKeywords);
    if (topics.empty() && elsewhere.empty()) {
        QStringList names;
        for (const auto& keyword : keywords) names << QString::fromStdString(keyword);
        showNotice(tr("No topic has the keyword %1.").arg(names.join(QStringLiteral("; "))));
    } else if (topics.size() == 1 && elsewhere.empty()) {
        showTopic(topics.front());
    } else if (topics.empty() && elsewhere.size() == 1) {
        jumpIntoFile(elsewhere.front().file, TopicTarget{{}, {}, elsewhere.front().topic});
    } else if (elsewhere.empty()) {
        chooseAmong(tr("Topics Found"), tr("&Choose a topic, then click Display:"), topics);
    } else {
        chooseAcrossFiles(topics, elsewhere);
    }
}

void ViewerWindow::setContents(const std::string& file, const std::string& topic) {
    if (!isThisFile(file)) return;
    if (auto found = findTopic(m_file, topic)) m_contentsTopic = found;
    else ignored("SetContents names the topic \"" + topic + "\", which the file does not hold");
}

void ViewerWindow::createButton(const std::string& id, const std::string& label, const std::string& macro) {
    auto key = asciiLowered(id);
    QPushButton* made = button(key);
    if (!made) {
        made = new QPushButton(m_buttonBar);
        made->setAutoDefault(false);
        // Before the stretch that ends the bar.
        m_buttonLayout->insertWidget(m_buttonLayout->count() - 1, made);
        m_buttons[key] = made;
    }
    QString text = QString::fromStdString(label);
    made->setText(text);
    made->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    made->show();
    bindButton(id, macro);
}

// A button made by a macro, or a standard one given a macro, runs that
// macro in place of what it did before.
void ViewerWindow::bindButton(const std::string& id, const std::string& macro) {
    QPushButton* bound = button(id);
    if (!bound) {
        ignored("there is no button \"" + id + "\" to give the macro " + macro);
        return;
    }
    bound->disconnect(this);
    connect(bound, &QPushButton::clicked, this, [this, macro] { m_macros.run(macro); });
}

void ViewerWindow::enableButton(const std::string& id, bool enabled) {
    if (auto* found = button(id)) found->setEnabled(enabled);
    else ignored("there is no button \"" + id + "\" to " + (enabled ? "enable" : "disable"));
}

void ViewerWindow::showBrowseButtons() {
    for (const char* id : {"btn_previous", "btn_next"})
        if (auto* found = button(id)) found->show();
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
    m_search->query().setFocus();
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

void ViewerWindow::exit() { close(); }

void ViewerWindow::saveMark(const std::string& name) { m_navigation.setMark(name); }

void ViewerWindow::gotoMark(const std::string& name) {
    if (auto topic = m_navigation.mark(name)) showTopic(*topic);
    else ignored("GotoMark names the mark \"" + name + "\", which was never saved");
}

void ViewerWindow::deleteMark(const std::string& name) { m_navigation.deleteMark(name); }

bool ViewerWindow::isMark(const std::string& name) const { return m_navigation.mark(name).has_value(); }

void ViewerWindow::refused(const std::string& call) {
    showNotice(tr("This help file asked to run %1. The viewer never starts programs or loads libraries for a help file, "
              "so it did nothing.")
               .arg(QString::fromStdString(call)));
    std::cerr << "discmenu-help: " << m_path.string() << ": refused the macro " << call
              << ": the viewer never starts programs or loads libraries\n";
}

void ViewerWindow::ignored(const std::string& what) {
    std::cerr << "discmenu-help: " << m_path.string() << ": " << what << '\n';
}

}  // namespace help::viewer

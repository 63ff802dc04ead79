/*
 * Carries out the macros of a help file by calling the viewer window. A macro that names a file is
 * first checked against the one shown: if it is the same, the topic is looked up and shown here,
 * otherwise the window is asked to enter the other file or take a popup from it. Failures that
 * matter to the reader become a notice in the window, while a macro that merely had no effect is
 * passed to the window's warn(). The topic set by SetContents and the runner's routines belong to
 * one file, so fileChanged() must be called at each change of file.
 */
#include "help/viewer/window/ViewerMacroTarget.h"

#include <iostream>

#include <QPushButton>
#include <QStringList>

#include "help/viewer/macros/Macro.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/window/ButtonBar.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {

// Both belong to the file before: its contents topic is a bare number, which in the next file
// would point at some unrelated topic.
void ViewerMacroTarget::fileChanged() {
    m_contentsTopic.reset();
    m_runner.forgetRoutines();
}

// Looks in the file shown only. The notice is given here, so callers simply do nothing on an empty
// result.
std::optional<std::uint32_t> ViewerMacroTarget::topicNamed(const std::string& context) {
    if (auto topic = resolveTarget(m_window.file(), TopicTarget{context, {}, {}})) return topic;
    m_window.showNotice(tr("A macro leads to the topic \"%1\", which this help file does not hold.").arg(QString::fromStdString(context)));
    return std::nullopt;
}

void ViewerMacroTarget::jumpToContext(const std::string& file, const std::string& context) {
    // Only within this file is the window part of "file>name" used, to choose where the topic
    // shows.
    if (!m_window.isThisFile(file)) m_window.jumpIntoFile(file, TopicTarget{context, {}, {}});
    else if (auto topic = topicNamed(context)) m_window.showInWindow(splitFileArgument(file).window, *topic);
}

void ViewerMacroTarget::popupContext(const std::string& file, const std::string& context) {
    if (!m_window.isThisFile(file)) m_window.popupFromFile(file, TopicTarget{context, {}, {}});
    else if (auto topic = topicNamed(context)) m_window.popupTopic(*topic);
}

void ViewerMacroTarget::jumpToHash(const std::string& file, std::uint32_t hash) {
    // No lookup here: the macro is made into a link like one in a topic, so both take the same
    // path through followLink.
    m_window.followLink(Link{.kind = Link::Kind::Jump, .hash = hash, .file = file});
}

void ViewerMacroTarget::popupHash(const std::string& file, std::uint32_t hash) {
    m_window.followLink(Link{.kind = Link::Kind::Popup, .hash = hash, .file = file});
}

// Another file opens at the topic an empty target resolves to. In this file the topic given by
// SetContents comes first, if the file still has that number, and the first topic otherwise.
void ViewerMacroTarget::jumpToContents(const std::string& file) {
    if (!m_window.isThisFile(file)) {
        m_window.jumpIntoFile(file, TopicTarget{});
        return;
    }
    if (m_contentsTopic && *m_contentsTopic < m_window.file().topics.size()) m_window.showTopic(*m_contentsTopic);
    else if (auto first = firstTopic(m_window.file())) m_window.showTopic(*first);
}

void ViewerMacroTarget::jumpToKeyword(const std::string& file, const std::string& keyword) {
    // enterFile runs only for another file, and once it succeeds the window's file is that one, so
    // keywordLink searches the right topics. If it fails, it has given its own notice and no
    // search is made.
    if (m_window.isThisFile(file) || m_window.enterFile(file)) keywordLink({keyword}, false);
}

// A single match in all is shown at once, here or in the linked file that holds it; none gives a
// notice with the keywords joined by "; ", and several are offered in a list. One topic here and
// one elsewhere already count as several.
void ViewerMacroTarget::keywordLink(const std::vector<std::string>& keywords, bool aKeywords) {
    std::vector<std::uint32_t> topics = keywordTopics(m_window.file(), keywords, aKeywords);
    // The files the contents file links (:Link) are searched too.
    auto elsewhere = m_window.linkedKeywordTopics(keywords, aKeywords);
    if (topics.empty() && elsewhere.empty()) {
        QStringList names;
        for (const auto& keyword : keywords) names << QString::fromStdString(keyword);
        m_window.showNotice(tr("No topic has the keyword %1.").arg(names.join(QStringLiteral("; "))));
    } else if (topics.size() == 1 && elsewhere.empty()) {
        m_window.showTopic(topics.front());
    } else if (topics.empty() && elsewhere.size() == 1) {
        m_window.jumpIntoFile(elsewhere.front().file, TopicTarget{{}, {}, elsewhere.front().topic});
    } else {
        m_window.offerTopicsFound(topics, elsewhere);
    }
}

void ViewerMacroTarget::setContents(const std::string& file, const std::string& topic) {
    // The contents topic is kept for the file shown only, so a macro that names another file has
    // no effect.
    if (!m_window.isThisFile(file)) return;
    // A name not found leaves the topic set before in force.
    if (auto found = findTopic(m_window.file(), topic)) m_contentsTopic = found;
    else ignored("SetContents names the topic \"" + topic + "\", which the file does not hold");
}

void ViewerMacroTarget::createButton(const std::string& id, const std::string& label, const std::string& macro) {
    // The button must exist before bindButton looks for it by its id.
    m_window.buttonBar().make(id, QString::fromStdString(label));
    bindButton(id, macro);
}

// A button made by a macro, or a standard one given a macro, runs that
// macro in place of what it did before.
void ViewerMacroTarget::bindButton(const std::string& id, const std::string& macro) {
    // The macro is captured by copy, as it runs at a later click, long after the strings passed in
    // are gone.
    if (!m_window.buttonBar().rebind(id, [this, macro] { run(macro); }))
        ignored("there is no button \"" + id + "\" to give the macro " + macro);
}

// An unknown id is only warned of, so the rest of the macros can go on.
void ViewerMacroTarget::enableButton(const std::string& id, bool enabled) {
    if (auto* found = m_window.buttonBar().button(id)) found->setEnabled(enabled);
    else ignored("there is no button \"" + id + "\" to " + (enabled ? "enable" : "disable"));
}

void ViewerMacroTarget::showBrowseButtons() { m_window.buttonBar().showBrowseButtons(); }

void ViewerMacroTarget::back() { m_window.back(); }
void ViewerMacroTarget::showContents() { m_window.showContents(); }
void ViewerMacroTarget::showHistory() { m_window.showHistory(); }
void ViewerMacroTarget::showSearch() { m_window.showSearch(); }
void ViewerMacroTarget::next() { m_window.next(); }
void ViewerMacroTarget::previous() { m_window.previous(); }
void ViewerMacroTarget::exit() { m_window.close(); }
void ViewerMacroTarget::about() { m_window.about(); }
void ViewerMacroTarget::annotate() { m_window.annotate(); }
void ViewerMacroTarget::defineBookmark() { m_window.defineBookmark(); }
void ViewerMacroTarget::copyTopic() { m_window.copyTopic(); }
void ViewerMacroTarget::openFile() { m_window.openFile(); }
void ViewerMacroTarget::toggleOnTop() { m_window.setKeepOnTop(!m_window.keepOnTop()); }
void ViewerMacroTarget::printTopic() { m_window.printTopic(); }

// Marks are kept by the window's navigation and not here; a name leads to a topic number, which
// gotoMark shows.
void ViewerMacroTarget::saveMark(const std::string& name) { m_window.navigation().setMark(name); }

void ViewerMacroTarget::gotoMark(const std::string& name) {
    if (auto topic = m_window.navigation().mark(name)) m_window.showTopic(*topic);
    else ignored("GotoMark names the mark \"" + name + "\", which was never saved");
}

void ViewerMacroTarget::deleteMark(const std::string& name) { m_window.navigation().deleteMark(name); }

bool ViewerMacroTarget::isMark(const std::string& name) const { return m_window.navigation().mark(name).has_value(); }

// The call arrives as text and is only reported: to the reader as a notice, and on the error
// stream together with the path of the help file that asked for it.
void ViewerMacroTarget::refused(const std::string& call) {
    m_window.showNotice(tr("This help file asked to run %1. The viewer never starts programs or loads libraries for a help file, "
                           "so it did nothing.")
                            .arg(QString::fromStdString(call)));
    std::cerr << "discmenu-help: " << m_window.path().string() << ": refused the macro " << call
              << ": the viewer never starts programs or loads libraries\n";
}

void ViewerMacroTarget::ignored(const std::string& what) { m_window.warn(what); }

}  // namespace help::viewer

#pragma once
// The Contents tab: the tree of the .cnt file beside the help file, where
// there is one, else every topic with a title in file order. Activating a
// topic (Enter, double click) chooses it; a book opens and closes. As in
// the old viewer the tree opens with its books closed, each book and topic
// marked by its icon (ContentsIcons.h), and the tab asks to be as wide as
// its titles need with every book open (sizeHint), so that none is cut
// short; where it is narrower, it scrolls sideways instead.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include <QTreeWidget>

#include "help/format/HelpDocument.h"
#include "help/viewer/contents/ContentsFile.h"
#include "help/viewer/contents/ContentsIcons.h"

namespace help::viewer {

class ContentsPanel : public QTreeWidget {
    Q_OBJECT
public:
    // The entries show the titles of `file` and `contents`, which must
    // outlive the panel.
    ContentsPanel(const HelpFile& file, const std::optional<ContentsFile>& contents, QWidget* parent);

    // Marks the entry of `topic`, where there is one, as the current one.
    void markTopic(std::uint32_t topic);

    QSize sizeHint() const override;
    // What the column's titles need, for the rows that can be seen (in
    // open books); the header asks it of each change.
    int sizeHintForColumn(int column) const override;
    // The icon drawn for `item`: a book's open or closed as the book is.
    ContentsIcon iconShown(const QTreeWidgetItem& item) const;

signals:
    void topicChosen(std::uint32_t topic);
    // An entry of the tree that leads into another help file ("=context@file").
    void otherFileChosen(const std::string& file, const std::string& context);

private:
    void fillFromContentsFile(const HelpFile& file, const ContentsFile& contents);
    void fillFromTopics(const HelpFile& file);
    int titlesWidth() const;
    // Pixels: the widest entry's indentation, icon and text, among every
    // entry or those in open books only.
    int widestEntry(bool openOnly) const;
    int measuredText(const QTreeWidgetItem& item, const QFontMetrics& metrics) const;

    mutable int m_titlesWidth = -1;  // pixels, measured on first use
    mutable int m_widestEntry = 0;   // pixels, widestEntry(false), with m_titlesWidth
    mutable int m_aroundText = -1;   // pixels the delegate adds to a title's text
    // Each title's text in pixels, measured once: the header asks again at
    // each book opened and each resize.
    mutable std::unordered_map<const QTreeWidgetItem*, int> m_textWidths;
};

}  // namespace help::viewer

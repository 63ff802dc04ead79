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

#include <QTreeWidget>

#include "help/format/HelpDocument.h"
#include "help/viewer/contents/ContentsFile.h"
#include "help/viewer/contents/ContentsIcons.h"

namespace help::viewer {

class ContentsPanel : public QTreeWidget {
    Q_OBJECT
public:
    ContentsPanel(const HelpFile& file, const std::optional<ContentsFile>& contents, QWidget* parent);

    // Marks the entry of `topic`, where there is one, as the current one.
    void markTopic(std::uint32_t topic);

    QSize sizeHint() const override;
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

    mutable int m_titlesWidth = -1;  // pixels, measured on first use
};

}  // namespace help::viewer

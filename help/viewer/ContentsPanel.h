#pragma once
// The Contents tab: the tree of the .cnt file beside the help file, where
// there is one, else every topic with a title in file order. Activating a
// topic (Enter, double click) chooses it; a book opens and closes.
#include <cstdint>
#include <optional>
#include <string>

#include <QTreeWidget>

#include "help/format/HelpDocument.h"
#include "help/viewer/ContentsFile.h"

namespace help::viewer {

class ContentsPanel : public QTreeWidget {
    Q_OBJECT
public:
    ContentsPanel(const HelpFile& file, const std::optional<ContentsFile>& contents, QWidget* parent);

    // Marks the entry of `topic`, where there is one, as the current one.
    void markTopic(std::uint32_t topic);

signals:
    void topicChosen(std::uint32_t topic);
    // An entry of the tree that leads into another help file ("=context@file").
    void otherFileChosen(const std::string& file, const std::string& context);

private:
    void fillFromContentsFile(const HelpFile& file, const ContentsFile& contents);
    void fillFromTopics(const HelpFile& file);
};

}  // namespace help::viewer

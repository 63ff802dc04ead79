/*
 * Fills a tree widget with the contents of a help file and turns activated items into signals. The
 * constructor picks one of two fillers, and both leave a topic number in Qt::UserRole, which the
 * activation handler and markTopic read back. Entries that lead into another help file carry a
 * two-string list under otherFileRole instead.
 */
#include "help/viewer/ContentsPanel.h"

#include <QTreeWidgetItemIterator>

#include "help/viewer/TopicLookup.h"

namespace help::viewer {
namespace {

// An entry in another help file keeps its file and context string here.
constexpr int otherFileRole = Qt::UserRole + 1;

}  // namespace

ContentsPanel::ContentsPanel(const HelpFile& file, const std::optional<ContentsFile>& contents, QWidget* parent)
    : QTreeWidget(parent) {
    setHeaderHidden(true);
    setAccessibleName(tr("Contents"));
    if (contents && !contents->entries.empty()) fillFromContentsFile(file, *contents);
    else fillFromTopics(file);
    expandAll();
    // An item with neither a topic number nor a file and context pair is a book, so activating it
    // only toggles its branch.
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        auto topic = item->data(0, Qt::UserRole);
        auto other = item->data(0, otherFileRole).toStringList();
        if (topic.isValid()) emit topicChosen(topic.value<std::uint32_t>());
        else if (other.size() == 2) emit otherFileChosen(other[0].toStdString(), other[1].toStdString());
        else item->setExpanded(!item->isExpanded());
    });
}

void ContentsPanel::fillFromContentsFile(const HelpFile& file, const ContentsFile& contents) {
    // parents[n] is the latest book at level n + 1.
    std::vector<QTreeWidgetItem*> parents;
    for (const auto& entry : contents.entries) {
        // A level deeper than the open books allow is pulled up: with one book open, an entry at
        // level 4 gets min(3, 1) = 1 and goes under that book. The resize then drops the books
        // this entry closes.
        std::size_t depth = std::min<std::size_t>(entry.level - 1, parents.size());
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.title));
        if (entry.isHeading()) {
            parents.push_back(item);
            continue;
        }
        auto topic = entry.file.empty() ? findTopic(file, entry.context) : std::nullopt;
        if (topic) {
            item->setData(0, Qt::UserRole, *topic);
        } else if (!entry.file.empty()) {
            item->setData(0, otherFileRole, QStringList{QString::fromStdString(entry.file), QString::fromStdString(entry.context)});
            item->setToolTip(0, tr("In another help file, %1.").arg(QString::fromStdString(entry.file)));
        } else {
            item->setDisabled(true);
            item->setToolTip(0, tr("This help file holds no topic \"%1\".").arg(QString::fromStdString(entry.context)));
        }
    }
}

void ContentsPanel::fillFromTopics(const HelpFile& file) {
    for (const auto& topic : file.topics) {
        if (topic.title.empty()) continue;
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, QString::fromStdString(topic.title));
        item->setData(0, Qt::UserRole, topic.number);
    }
}

}  // namespace help::viewer

namespace help::viewer {

// Stops at the first match, so a topic listed twice is marked at its earlier entry. The isValid
// test matters because an empty QVariant converts to 0 and would pass for topic 0. Without a match
// the current item stays as it was.
void ContentsPanel::markTopic(std::uint32_t topic) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        auto data = (*it)->data(0, Qt::UserRole);
        if (data.isValid() && data.value<std::uint32_t>() == topic) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return;
        }
    }
}

}  // namespace help::viewer

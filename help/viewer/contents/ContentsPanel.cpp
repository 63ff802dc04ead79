#include "help/viewer/contents/ContentsPanel.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include "help/viewer/contents/ContentsIcons.h"
#include "help/viewer/navigation/TopicLookup.h"

namespace help::viewer {
namespace {

constexpr int bookRole = Qt::UserRole + 1;  // true on a book's entry
// An entry in another help file keeps its file and context string here.
constexpr int otherFileRole = Qt::UserRole + 2;

ContentsIcon iconFor(const QTreeView& tree, const QModelIndex& index) {
    if (!index.data(bookRole).toBool()) return ContentsIcon::Page;
    return tree.isExpanded(index) ? ContentsIcon::OpenBook : ContentsIcon::ClosedBook;
}

// Draws a book open or closed as the tree shows it. The item itself stays
// as it is when the book opens: a change to it while the tree lays its
// rows out (expandAll, "*") would have the tree draw rows it has not yet
// placed, and measure its column again for each book.
class BookDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (auto* tree = qobject_cast<const QTreeView*>(option->widget)) option->icon = contentsIcon(iconFor(*tree, index));
    }
};

// An entry of the tree. Its title, icon and topic are answered from the
// file's own (its topic's title or its .cnt line) rather than kept as the
// item's values: a file of thousands of topics would keep each title twice
// and three values an entry, some hundreds of bytes each.
class ContentsItem : public QTreeWidgetItem {
public:
    ContentsItem(const std::string& title, bool book, std::optional<std::uint32_t> topic)
        : m_title(&title), m_book(book), m_topic(topic) {
        // A book shows its arrow before it is opened, even when empty.
        if (book) setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }

    QVariant data(int column, int role) const override {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: return QString::fromStdString(*m_title);
            case Qt::DecorationRole: return contentsIcon(m_book ? ContentsIcon::ClosedBook : ContentsIcon::Page);
            case Qt::UserRole:
                if (m_topic) return QVariant::fromValue(*m_topic);
                break;
            case bookRole: return m_book;
            default: break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    const std::string* m_title;
    bool m_book;
    std::optional<std::uint32_t> m_topic;
};

}  // namespace

ContentsIcon ContentsPanel::iconShown(const QTreeWidgetItem& item) const { return iconFor(*this, indexFromItem(&item)); }

ContentsPanel::ContentsPanel(const HelpFile& file, const std::optional<ContentsFile>& contents, QWidget* parent)
    : QTreeWidget(parent) {
    setHeaderHidden(true);
    setAccessibleName(tr("Contents"));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Every entry is a line of text beside an icon: the tree need not ask
    // the delegate the height of each one to place them.
    setUniformRowHeights(true);
    if (contents && !contents->entries.empty()) fillFromContentsFile(file, *contents);
    else fillFromTopics(file);
    // A list without books needs no room for their arrows.
    bool books = false;
    for (int i = 0; i < topLevelItemCount() && !books; ++i)
        books = topLevelItem(i)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    setRootIsDecorated(books);
    setItemDelegate(new BookDelegate(this));
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        auto topic = item->data(0, Qt::UserRole);
        auto other = item->data(0, otherFileRole).toStringList();
        if (topic.isValid()) emit topicChosen(topic.value<std::uint32_t>());
        else if (other.size() == 2) emit otherFileChosen(other[0].toStdString(), other[1].toStdString());
        else item->setExpanded(!item->isExpanded());
    });
}

void ContentsPanel::fillFromContentsFile(const HelpFile& file, const ContentsFile& contents) {
    // parents[n] is the latest book at level n + 1. Each entry is made
    // whole before it joins the tree, and the top level joins at once.
    std::vector<QTreeWidgetItem*> parents;
    QList<QTreeWidgetItem*> topLevel;
    for (const auto& entry : contents.entries) {
        std::size_t depth = std::min<std::size_t>(entry.level - 1, parents.size());
        parents.resize(depth);
        auto topic = entry.isHeading() || !entry.file.empty() ? std::nullopt : findTopic(file, entry.context);
        auto* item = new ContentsItem(entry.title, entry.isHeading(), topic);
        if (!entry.isHeading() && !topic) {
            if (!entry.file.empty()) {
                item->setData(0, otherFileRole, QStringList{QString::fromStdString(entry.file), QString::fromStdString(entry.context)});
                item->setToolTip(0, tr("In another help file, %1.").arg(QString::fromStdString(entry.file)));
            } else {
                item->setDisabled(true);
                item->setToolTip(0, tr("This help file holds no topic \"%1\".").arg(QString::fromStdString(entry.context)));
            }
        }
        if (depth == 0) topLevel.append(item);
        else parents.back()->addChild(item);
        if (entry.isHeading()) parents.push_back(item);
    }
    addTopLevelItems(topLevel);
}

void ContentsPanel::fillFromTopics(const HelpFile& file) {
    QList<QTreeWidgetItem*> entries;
    for (const auto& topic : file.topics)
        if (!topic.title.empty()) entries.append(new ContentsItem(topic.title, false, topic.number));
    addTopLevelItems(entries);
}

}  // namespace help::viewer

namespace help::viewer {

// The entry is marked where it is; a closed book stays closed (scrolling
// to an entry would open the books around it, so it scrolls only to an
// entry in view).
void ContentsPanel::markTopic(std::uint32_t topic) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        auto data = (*it)->data(0, Qt::UserRole);
        if (!data.isValid() || data.value<std::uint32_t>() != topic) continue;
        bool inView = true;
        for (auto* book = (*it)->parent(); book; book = book->parent()) inView = inView && book->isExpanded();
        bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        setCurrentItem(*it);
        setAutoScroll(scrolls);
        if (inView) scrollToItem(*it);
        return;
    }
}

QSize ContentsPanel::sizeHint() const {
    QSize hint = QTreeWidget::sizeHint();
    hint.setWidth(std::max(hint.width(), titlesWidth()));
    return hint;
}

// What the widest title needs with every book open (widestEntry), and
// the tree's frame and vertical scroll bar.
int ContentsPanel::titlesWidth() const {
    if (m_titlesWidth >= 0) return m_titlesWidth;
    m_titlesWidth = 0;
    if (topLevelItemCount() == 0) return m_titlesWidth;
    m_widestEntry = widestEntry(false);
    m_titlesWidth = m_widestEntry + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return m_titlesWidth;
}

// Qt's own measures the delegate's size of up to a thousand rows at each
// change, laying out each title's text: some ten milliseconds for a file of
// two thousand topics, before the window is first drawn and again at each
// book opened. The titles never change, so each is measured once.
int ContentsPanel::sizeHintForColumn(int column) const {
    if (column != 0) return QTreeWidget::sizeHintForColumn(column);
    // A list without books shows every entry: the widest is known.
    if (!rootIsDecorated()) return titlesWidth() > 0 ? m_widestEntry : 0;
    return widestEntry(true);
}

int ContentsPanel::measuredText(const QTreeWidgetItem& item, const QFontMetrics& metrics) const {
    auto [place, added] = m_textWidths.try_emplace(&item, 0);
    if (added) place->second = metrics.horizontalAdvance(item.text(0));
    return place->second;
}

// Its indentation and its text, and what the tree's delegate adds to a
// text (the icon and the margins, measured once on the first entry).
// Measuring a text takes microseconds, too long for each of a contents
// file's thousands of entries before the window shows: the widest is
// measured among those that their indentation and count of characters put
// at the top.
int ContentsPanel::widestEntry(bool openOnly) const {
    if (topLevelItemCount() == 0) return 0;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QFontMetrics metrics(option.font);
    if (m_aroundText < 0) {
        QTreeWidgetItem* first = topLevelItem(0);
        QModelIndex firstIndex = indexFromItem(first);
        m_aroundText = itemDelegateForIndex(firstIndex)->sizeHint(option, firstIndex).width() -
                       metrics.horizontalAdvance(first->text(0));
    }
    struct Entry {
        int estimate;  // pixels, by the font's average character
        int indent;    // pixels
        const QTreeWidgetItem* item;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<const QTreeWidgetItem*, int>> pending;  // entries still to see, with their depth
    for (int i = topLevelItemCount() - 1; i >= 0; --i) pending.emplace_back(topLevelItem(i), rootIsDecorated() ? 1 : 0);
    while (!pending.empty()) {
        auto [item, depth] = pending.back();
        pending.pop_back();
        int indent = depth * indentation();
        entries.push_back({indent + int(item->text(0).size()) * metrics.averageCharWidth(), indent, item});
        if (!openOnly || item->isExpanded())
            for (int i = item->childCount() - 1; i >= 0; --i) pending.emplace_back(item->child(i), depth + 1);
    }
    constexpr std::size_t measured = 256;
    if (entries.size() > measured) {
        std::nth_element(entries.begin(), entries.begin() + measured, entries.end(),
                         [](const Entry& a, const Entry& b) { return a.estimate > b.estimate; });
        entries.resize(measured);
    }
    int widest = 0;
    for (const auto& entry : entries) widest = std::max(widest, entry.indent + measuredText(*entry.item, metrics));
    return widest + m_aroundText;
}

}  // namespace help::viewer

/*
 * Serves the keywords to a list view through two levels: m_ordered holds all of them, and m_shown
 * the rows of m_ordered that pass the filter. Both setters work between beginResetModel and
 * endResetModel, as views must drop their old rows and indexes.
 */
#include "help/viewer/search/KeywordList.h"

#include <numeric>

namespace help::viewer {

void KeywordList::setKeywords(std::vector<const std::string*> ordered) {
    beginResetModel();
    m_ordered = std::move(ordered);
    m_shown.resize(m_ordered.size());
    // 0, 1, 2 and so on: each row shows itself, so any earlier filter is gone.
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

void KeywordList::setFilter(const QString& word) {
    beginResetModel();
    m_shown.clear();
    // Scans all the keywords, not just those shown, so that shortening the word brings rows back.
    // With "Copy", "Cut" and "Paste", the word "p" leaves m_shown as {2}, and keyword(0) is
    // "Paste".
    for (int row = 0; row < int(m_ordered.size()); ++row)
        if (word.isEmpty() || QString::fromStdString(*m_ordered[row]).startsWith(word, Qt::CaseInsensitive)) m_shown.push_back(row);
    endResetModel();
}

int KeywordList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant KeywordList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_shown.size())) return {};
    return QString::fromStdString(keyword(index.row()));
}

}  // namespace help::viewer

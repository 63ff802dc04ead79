#pragma once
// The Index's list: a model over the file's keywords in the Index's order,
// showing those that start with a word (ignoring letter case). It holds
// places in the file's keyword table, not copies of the keywords: an item
// per keyword would cost a file of thousands of them some hundreds of
// kilobytes, and their making time before the window could show.
#include <string>
#include <vector>

#include <QAbstractListModel>

namespace help::viewer {

class KeywordList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // `ordered` points into a keyword table that outlives the list.
    void setKeywords(std::vector<const std::string*> ordered);
    // Shows the keywords starting with `word`; every one for "".
    void setFilter(const QString& word);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The keyword of a row shown, as the file writes it.
    const std::string& keyword(int row) const { return *m_ordered[m_shown[row]]; }

private:
    std::vector<const std::string*> m_ordered;
    std::vector<int> m_shown;  // rows of m_ordered, in order
};

}  // namespace help::viewer

#pragma once
// The Search tab: full-text search over every topic, the results listed
// by title as the query is typed. The index is built at the first query,
// once. Enter in the field or on a result, or a double click, shows it.
#include <cstdint>
#include <memory>

#include <QWidget>

#include "help/format/HelpDocument.h"
#include "help/viewer/search/SearchIndex.h"

class QLineEdit;
class QListWidget;

namespace help::viewer {

class SearchPanel : public QWidget {
    Q_OBJECT
public:
    SearchPanel(const HelpFile& file, QWidget* parent);

    QLineEdit& query() { return *m_query; }
    QListWidget& results() { return *m_results; }

signals:
    void topicChosen(std::uint32_t topic);

private:
    void search(const QString& text);
    void choose();

    const HelpFile& m_file;
    std::unique_ptr<SearchIndex> m_index;
    QLineEdit* m_query;
    QListWidget* m_results;
};

}  // namespace help::viewer

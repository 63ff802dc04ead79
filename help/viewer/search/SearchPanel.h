#pragma once
// The Search tab: full-text search over every topic, the results listed
// by title as the query is typed. The index is built at the first query,
// once. Enter in the field or on a result, or a double click, shows it.
// Whenever the tab comes to the front, the field takes the focus with its
// old words selected, as the Index's does.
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
    // Puts the focus in the field and selects its words.
    void focusWords();

signals:
    void topicChosen(std::uint32_t topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search(const QString& text);
    void choose();

    const HelpFile& m_file;
    std::unique_ptr<SearchIndex> m_index;
    QLineEdit* m_query;
    QListWidget* m_results;
};

}  // namespace help::viewer

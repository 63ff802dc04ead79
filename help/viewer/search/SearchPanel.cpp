/*
 * Each change to the query empties the list and refills it from the index, with the topic's number
 * stored in its row; Enter or an activated row then sends the current row's number out by the
 * signal. The panel holds a reference to the file and indexes it once, so the file must outlive
 * the panel and keep its topics as they are.
 */
#include "help/viewer/search/SearchPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

namespace help::viewer {

SearchPanel::SearchPanel(const HelpFile& file, QWidget* parent)
    : QWidget(parent), m_file(file), m_query(new QLineEdit(this)), m_results(new QListWidget(this)) {
    setAccessibleName(tr("Search"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Words to find:"), this);
    label->setBuddy(m_query);
    layout->addWidget(label);
    layout->addWidget(m_query);
    layout->addWidget(m_results);
    m_query->setAccessibleName(tr("Words to find"));
    m_results->setAccessibleName(tr("Topics found"));
    connect(m_query, &QLineEdit::textChanged, this, &SearchPanel::search);
    connect(m_query, &QLineEdit::returnPressed, this, &SearchPanel::choose);
    connect(m_results, &QListWidget::itemActivated, this, &SearchPanel::choose);
}

void SearchPanel::focusWords() {
    m_query->setFocus(Qt::OtherFocusReason);
    m_query->selectAll();
}

// The tab came to the front; a spontaneous show (the window shown again
// after it was minimised) leaves the focus where the reader had it.
void SearchPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) focusWords();
}

void SearchPanel::search(const QString& text) {
    m_results->clear();
    // A blank query ends with an empty list and does not cost building the index.
    if (text.trimmed().isEmpty()) return;
    if (!m_index) m_index = std::make_unique<SearchIndex>(m_file);
    for (auto topic : m_index->find(text.toStdString())) {
        const auto& title = m_file.topics[topic].title;
        // Titles may be missing or repeated, so the number in the row's data tells topics apart;
        // an untitled topic 7 is listed as "Topic 7".
        auto* item = new QListWidgetItem(title.empty() ? tr("Topic %1").arg(topic) : QString::fromStdString(title), m_results);
        item->setData(Qt::UserRole, topic);
    }
    // Enter in the field acts on the current row, so it takes the first result unless the reader
    // picks another.
    if (m_results->count() > 0) m_results->setCurrentRow(0);
}

void SearchPanel::choose() {
    if (auto* item = m_results->currentItem()) emit topicChosen(item->data(Qt::UserRole).value<std::uint32_t>());
}

}  // namespace help::viewer

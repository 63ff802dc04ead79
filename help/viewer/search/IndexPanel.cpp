#include "help/viewer/search/IndexPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "help/viewer/search/IndexOrder.h"

namespace help::viewer {

IndexPanel::IndexPanel(const HelpFile& file, QWidget* parent)
    : QWidget(parent), m_filter(new QLineEdit(this)), m_list(new QListWidget(this)) {
    setAccessibleName(tr("Index"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Type the first letters of the word:"), this);
    label->setBuddy(m_filter);
    layout->addWidget(label);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    m_filter->setAccessibleName(tr("Keyword"));
    m_list->setAccessibleName(tr("Keywords"));
    for (const auto& keyword : indexOrder(file)) new QListWidgetItem(QString::fromStdString(keyword), m_list);
    connect(m_filter, &QLineEdit::textChanged, this, &IndexPanel::applyFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &IndexPanel::choose);
    connect(m_list, &QListWidget::itemActivated, this, &IndexPanel::choose);
}

void IndexPanel::focusWord() {
    m_filter->setFocus(Qt::OtherFocusReason);
    m_filter->selectAll();
}

// The tab came to the front (a window shown again after it was minimised
// is a spontaneous show, and leaves the focus where the reader had it).
void IndexPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) focusWord();
}

void IndexPanel::applyFilter(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        auto* item = m_list->item(row);
        bool shown = item->text().startsWith(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first) first = item;
    }
    m_list->setCurrentItem(first);
}

void IndexPanel::choose() {
    auto* item = m_list->currentItem();
    if (item && !item->isHidden()) emit keywordChosen(item->text().toStdString());
}

}  // namespace help::viewer

/*
 * Joins the filter field, the list view and the KeywordList model into the Index tab. Typing goes
 * through applyFilter, which narrows the model and selects its first row; Enter or activating a
 * row goes through choose, which emits the keyword. The model is filled once, on first need, by
 * fill. The panel keeps a reference to the file, and the model pointers into it, so the file must
 * outlive both.
 */
#include "help/viewer/search/IndexPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "help/viewer/search/IndexOrder.h"
#include "help/viewer/search/KeywordList.h"

namespace help::viewer {

IndexPanel::IndexPanel(const HelpFile& file, QWidget* parent)
    : QWidget(parent), m_file(file), m_filter(new QLineEdit(this)), m_list(new QListView(this)),
      m_keywords(new KeywordList(this)) {
    setAccessibleName(tr("Index"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Type the first letters of the word:"), this);
    label->setBuddy(m_filter);
    layout->addWidget(label);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    m_filter->setAccessibleName(tr("Keyword"));
    m_list->setAccessibleName(tr("Keywords"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row instead of each, which matters with thousands of keywords.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_keywords);
    connect(m_filter, &QLineEdit::textChanged, this, &IndexPanel::applyFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &IndexPanel::choose);
    connect(m_list, &QListView::activated, this, &IndexPanel::choose);
}

QListView& IndexPanel::list() {
    fill();
    return *m_list;
}

void IndexPanel::fill() {
    if (m_filled) return;
    // Set before applyFilter is called below: that method calls fill while the flag is false, and
    // the two would call each other without end.
    m_filled = true;
    m_keywords->setKeywords(indexOrder(m_file));
    // setKeywords shows every keyword, so a word already in the field has to be applied again.
    if (!m_filter->text().isEmpty()) applyFilter(m_filter->text());
}

void IndexPanel::focusWord() {
    m_filter->setFocus(Qt::OtherFocusReason);
    m_filter->selectAll();
}

// The tab came to the front (a window shown again after it was minimised
// is a spontaneous show, and leaves the focus where the reader had it).
void IndexPanel::showEvent(QShowEvent* event) {
    fill();
    QWidget::showEvent(event);
    if (!event->spontaneous()) focusWord();
}

void IndexPanel::applyFilter(const QString& text) {
    if (!m_filled) {
        fill();  // filters by the field's text
        return;
    }
    m_keywords->setFilter(text);
    // Resetting the model loses the current row, so the first match is selected for Enter to
    // choose. With no match the index is invalid and choose does nothing.
    m_list->setCurrentIndex(m_keywords->index(0));
}

void IndexPanel::choose() {
    QModelIndex current = m_list->currentIndex();
    if (current.isValid()) emit keywordChosen(m_keywords->keyword(current.row()));
}

}  // namespace help::viewer

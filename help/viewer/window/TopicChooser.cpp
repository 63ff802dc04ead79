/*
 * Fills a dialog with topics and reports the number of the one picked. Each row carries its topic
 * number as item data, so the title serves only for display and two equal titles stay apart.
 * Display and activation of a row both lead to choose(), which closes the dialog and then emits
 * the number; Cancel closes it with no signal.
 */
#include "help/viewer/window/TopicChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace help::viewer {

TopicChooser::TopicChooser(const QString& caption, const QString& label, const std::vector<Entry>& entries,
                           QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(label, this);
    text->setBuddy(m_list);
    layout->addWidget(text);
    layout->addWidget(m_list);
    m_list->setAccessibleName(caption);
    for (const auto& entry : entries) {
        auto* item = new QListWidgetItem(entry.title, m_list);
        item->setData(Qt::UserRole, entry.topic);
    }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(this);
    auto* display = buttons->addButton(tr("&Display"), QDialogButtonBox::AcceptRole);
    display->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TopicChooser::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &TopicChooser::choose);
    m_list->setFocus();
}

void TopicChooser::choose() {
    auto* item = m_list->currentItem();
    // An empty list has no current row: Display then does nothing and the dialog stays open.
    if (!item) return;
    // Read before accept(), so that nothing is asked of the list once the dialog is closing.
    auto topic = item->data(Qt::UserRole).value<std::uint32_t>();
    accept();
    emit chosen(topic);
}

}  // namespace help::viewer

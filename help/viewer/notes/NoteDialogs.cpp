/*
 * Builds the two note dialogs and records how each was closed. Both share choiceButtons, which
 * sets the dialog's m_choice before closing it. Save and Delete both end as accepted, so a caller
 * has to read choice() to tell them apart, and then text(), name() or chosen() for the value.
 */
#include "help/viewer/notes/NoteDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace help::viewer {
namespace {

// Save, Delete and Cancel under a dialog; each ends it with its choice.
QDialogButtonBox* choiceButtons(QDialog& dialog, NoteChoice& choice, const QString& saveText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* save = buttons->addButton(saveText, QDialogButtonBox::AcceptRole);
    // A destructive button makes the box emit neither accepted nor rejected, so its own click has
    // to close the dialog.
    auto* remove = buttons->addButton(QObject::tr("&Delete"), QDialogButtonBox::DestructiveRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    save->setDefault(true);
    // choice is a member of the dialog, which is also the connection's context, so the captured
    // references stay valid while the slot can run. It is set before accept(), because a listener
    // to the dialog's signals may read it at once.
    QObject::connect(save, &QPushButton::clicked, &dialog, [&dialog, &choice] { choice = NoteChoice::Save; dialog.accept(); });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&dialog, &choice] { choice = NoteChoice::Delete; dialog.accept(); });
    // Cancelling assigns nothing: choice still has its initial Cancel.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

AnnotationDialog::AnnotationDialog(const QString& topicTitle, const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Annotate"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Annotation of \"%1\":").arg(topicTitle), this);
    m_editor = new QPlainTextEdit(text, this);
    m_editor->setAccessibleName(tr("Annotation"));
    label->setBuddy(m_editor);
    column->addWidget(label);
    // The stretch of 1 gives the editor all the extra height when the dialog grows.
    column->addWidget(m_editor, 1);
    column->addWidget(choiceButtons(*this, m_choice, tr("&Save")));
    resize(420, 260);
}

QString AnnotationDialog::text() const { return m_editor->toPlainText(); }

BookmarkDialog::BookmarkDialog(const QString& name, const QStringList& bookmarks, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Bookmark Define"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Bookmark name:"), this);
    m_name = new QLineEdit(name, this);
    m_name->setAccessibleName(tr("Bookmark name"));
    m_name->selectAll();
    label->setBuddy(m_name);
    m_list = new QListWidget(this);
    m_list->addItems(bookmarks);
    m_list->setAccessibleName(tr("Bookmarks"));
    auto* buttons = choiceButtons(*this, m_choice, tr("OK"));
    column->addWidget(label);
    column->addWidget(m_name);
    column->addWidget(m_list, 1);
    column->addWidget(buttons);
    // A chosen bookmark's name goes into the field, as WinHelp's dialog did.
    connect(m_list, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    resize(320, 280);
}

QString BookmarkDialog::name() const { return m_name->text().trimmed(); }

// The list's current item wins over the field: with "Fonts" picked and the field then changed to
// "Fonts 2", name() gives "Fonts 2" but chosen() gives "Fonts". With nothing picked, the typed
// name serves.
QString BookmarkDialog::chosen() const {
    auto* item = m_list->currentItem();
    return item ? item->text() : name();
}

}  // namespace help::viewer

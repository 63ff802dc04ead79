#pragma once
// The dialogs of Edit > Annotate and Bookmark > Define. They edit values
// handed to them and say what the reader chose; keeping the notes is the
// window's business (ReaderNotes).
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace help::viewer {

// What the reader chose: to keep what the dialog shows, to delete it, or neither.
enum class NoteChoice { Save, Delete, Cancel };

class AnnotationDialog : public QDialog {
    Q_OBJECT
public:
    AnnotationDialog(const QString& topicTitle, const QString& text, QWidget* parent);
    QString text() const;
    QPlainTextEdit& editor() { return *m_editor; }
    NoteChoice choice() const { return m_choice; }

private:
    QPlainTextEdit* m_editor;
    NoteChoice m_choice = NoteChoice::Cancel;
};

// The name of a new bookmark (the topic's title to start with), and the
// bookmarks kept, of which one may be deleted.
class BookmarkDialog : public QDialog {
    Q_OBJECT
public:
    BookmarkDialog(const QString& name, const QStringList& bookmarks, QWidget* parent);
    // Save: the name typed; Delete: the bookmark chosen in the list.
    QString name() const;
    QString chosen() const;
    QLineEdit& nameField() { return *m_name; }
    QListWidget& list() { return *m_list; }
    NoteChoice choice() const { return m_choice; }

private:
    QLineEdit* m_name;
    QListWidget* m_list;
    NoteChoice m_choice = NoteChoice::Cancel;
};

}  // namespace help::viewer

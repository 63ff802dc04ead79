#pragma once
// The Index tab: the file's keywords (in IndexOrder's order), a field that
// filters them to those starting with what is typed (ignoring letter
// case), and the list. Enter in the field or on a keyword, or a double
// click, chooses it. Whenever the tab comes to the front, the field takes
// the focus with its old word selected, so that what is typed replaces it.
#include <string>

#include <QWidget>

#include "help/format/HelpDocument.h"

class QLineEdit;
class QListWidget;

namespace help::viewer {

class IndexPanel : public QWidget {
    Q_OBJECT
public:
    IndexPanel(const HelpFile& file, QWidget* parent);

    QLineEdit& filter() { return *m_filter; }
    QListWidget& list() { return *m_list; }
    // Puts the focus in the field and selects its word.
    void focusWord();

signals:
    void keywordChosen(const std::string& keyword);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFilter(const QString& text);
    void choose();

    QLineEdit* m_filter;
    QListWidget* m_list;
};

}  // namespace help::viewer

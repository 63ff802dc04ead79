#pragma once
// The Index tab: the file's keywords (in IndexOrder's order), a field that
// filters them to those starting with what is typed (ignoring letter
// case), and the list. Enter in the field or on a keyword, or a double
// click, chooses it. Whenever the tab comes to the front, the field takes
// the focus with its old word selected, so that what is typed replaces it.
//
// The keywords are sorted and listed when the Index is first used (the
// tab shown, a word typed, the list asked for), not before the window is
// first drawn: sorting by the language's rules loads its collation.
#include <string>

#include <QWidget>

#include "help/format/HelpDocument.h"

class QLineEdit;
class QListView;

namespace help::viewer {

class KeywordList;

class IndexPanel : public QWidget {
    Q_OBJECT
public:
    IndexPanel(const HelpFile& file, QWidget* parent);

    QLineEdit& filter() { return *m_filter; }
    // The list, filled.
    QListView& list();
    // Puts the focus in the field and selects its word.
    void focusWord();

signals:
    void keywordChosen(const std::string& keyword);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void applyFilter(const QString& text);
    void choose();

    const HelpFile& m_file;
    bool m_filled = false;
    QLineEdit* m_filter;
    QListView* m_list;
    KeywordList* m_keywords;
};

}  // namespace help::viewer

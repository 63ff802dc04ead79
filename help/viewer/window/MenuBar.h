#pragma once
// The viewer window's menu bar, as WinHelp's viewer had it: File, Edit,
// Bookmark, Options and Help, described by a compile-time table of
// entries bound to the window's commands by function pointers. The
// Bookmark menu lists the file's bookmarks after Define, numbered 1 to 9
// for the keyboard; the Options entries show their state by a check.
#include <utility>
#include <vector>

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace help::viewer {

class ViewerWindow;

class MenuBar : public QObject {
    Q_OBJECT
public:
    // Fills `bar` from the table; the window outlives the menus.
    MenuBar(QMenuBar& bar, ViewerWindow& window);

    // The checks of Options and the bookmarks of Bookmark, as the window has them now.
    void refresh();
    QMenu& bookmarkMenu() { return *m_bookmarks; }

private:
    ViewerWindow& m_window;
    QMenu* m_bookmarks = nullptr;
    QAction* m_bookmarksStart = nullptr;  // the separator after which the bookmarks are listed
    std::vector<std::pair<QAction*, bool (*)(const ViewerWindow&)>> m_checks;
};

}  // namespace help::viewer

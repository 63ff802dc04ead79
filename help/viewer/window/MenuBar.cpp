/*
 * Builds the menus in one pass over a table, then keeps them in step with the window by refresh(),
 * which runs at the end of construction, after each table command and whenever a menu is about to
 * open. The window holds the state: checks are read back from it and the bookmark entries are
 * rebuilt from its names. Bookmark entries are told from the fixed ones by their position after a
 * separator, so that separator has to stay the last fixed item of its menu.
 */
#include "help/viewer/window/MenuBar.h"

#include <array>
#include <map>

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "help/viewer/window/Mnemonic.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {
namespace {

#define HELP_MENU_TEXT(text) QT_TRANSLATE_NOOP("help::viewer::MenuBar", text)

// A plain command needs the first three fields; the defaults mean no shortcut, no check, no group
// and no submenu.
struct MenuEntry {
    int menu;                 // index into `menus`
    const char* text;         // nullptr: a separator
    void (*action)(ViewerWindow&);
    QKeySequence::StandardKey key = QKeySequence::UnknownKey;
    bool (*checked)(const ViewerWindow&) = nullptr;  // a checked entry: whether it is on
    int radioGroup = 0;       // entries of one group > 0 are exclusive
    const char* submenu = nullptr;  // entries of one submenu of their menu follow each other
};

constexpr std::array menus{
    HELP_MENU_TEXT("&File"), HELP_MENU_TEXT("&Edit"), HELP_MENU_TEXT("&Bookmark"),
    HELP_MENU_TEXT("&Options"), HELP_MENU_TEXT("&Help"),
};
// These are positions in `menus`, so the two lists must change together and keep the same order.
enum : int { inFile, inEdit, inBookmark, inOptions, inHelp };

using Size = ViewerWindow::FontSize;
// One shared constant, because the constructor compares submenu texts by pointer to see whether an
// entry continues the submenu before it.
constexpr const char* fontMenu = HELP_MENU_TEXT("&Font");

// The order here is the order on screen within each menu. An on/off entry sets the opposite of
// what the window reports, while a font size entry sets its own value, so choosing the current
// size again changes nothing.
constexpr std::array entries{
    MenuEntry{inFile, HELP_MENU_TEXT("&Open..."), [](ViewerWindow& w) { w.openFile(); }, QKeySequence::Open},
    MenuEntry{inFile, HELP_MENU_TEXT("&Print Topic..."), [](ViewerWindow& w) { w.printTopic(); }, QKeySequence::Print},
    MenuEntry{inFile, HELP_MENU_TEXT("Print &All Topics..."), [](ViewerWindow& w) { w.printAllTopics(); }},
    MenuEntry{inFile, nullptr, nullptr},
    MenuEntry{inFile, HELP_MENU_TEXT("E&xit"), [](ViewerWindow& w) { w.close(); }, QKeySequence::Quit},
    MenuEntry{inEdit, HELP_MENU_TEXT("&Copy"), [](ViewerWindow& w) { w.copyTopic(); }, QKeySequence::Copy},
    MenuEntry{inEdit, HELP_MENU_TEXT("&Annotate..."), [](ViewerWindow& w) { w.annotate(); }},
    MenuEntry{inBookmark, HELP_MENU_TEXT("&Define..."), [](ViewerWindow& w) { w.defineBookmark(); }},
    MenuEntry{inOptions, HELP_MENU_TEXT("&Keep Help on Top"), [](ViewerWindow& w) { w.setKeepOnTop(!w.keepOnTop()); },
              QKeySequence::UnknownKey, [](const ViewerWindow& w) { return w.keepOnTop(); }},
    MenuEntry{inOptions, nullptr, nullptr},
    MenuEntry{inOptions, HELP_MENU_TEXT("&Small"), [](ViewerWindow& w) { w.setFontSize(Size::Small); },
              QKeySequence::UnknownKey, [](const ViewerWindow& w) { return w.fontSize() == Size::Small; }, 1, fontMenu},
    MenuEntry{inOptions, HELP_MENU_TEXT("&Normal"), [](ViewerWindow& w) { w.setFontSize(Size::Normal); },
              QKeySequence::UnknownKey, [](const ViewerWindow& w) { return w.fontSize() == Size::Normal; }, 1, fontMenu},
    MenuEntry{inOptions, HELP_MENU_TEXT("&Large"), [](ViewerWindow& w) { w.setFontSize(Size::Large); },
              QKeySequence::UnknownKey, [](const ViewerWindow& w) { return w.fontSize() == Size::Large; }, 1, fontMenu},
    MenuEntry{inOptions, nullptr, nullptr},
    MenuEntry{inOptions, HELP_MENU_TEXT("Use System &Colours"), [](ViewerWindow& w) { w.setSystemColours(!w.systemColours()); },
              QKeySequence::UnknownKey, [](const ViewerWindow& w) { return w.systemColours(); }},
    MenuEntry{inHelp, HELP_MENU_TEXT("&About..."), [](ViewerWindow& w) { w.about(); }},
};

}  // namespace

// As a child of `bar`, this object is destroyed with it.
MenuBar::MenuBar(QMenuBar& bar, ViewerWindow& window) : QObject(&bar), m_window(window) {
    std::array<QMenu*, menus.size()> made{};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        made[i] = bar.addMenu(tr(menus[i]));
        made[i]->setAccessibleName(withoutMnemonic(tr(menus[i])));
    }
    std::map<int, QActionGroup*> groups;
    QMenu* submenu = nullptr;
    const char* submenuText = nullptr;
    for (const auto& entry : entries) {
        QMenu* menu = made[entry.menu];
        // A submenu is opened at its first entry and reused while the text stays the same: Small
        // makes Font, Normal and Large join it, and the separator after them, having no submenu,
        // ends the run.
        if (entry.submenu && entry.submenu != submenuText) {
            submenu = menu->addMenu(tr(entry.submenu));
            submenu->setAccessibleName(withoutMnemonic(tr(entry.submenu)));
            connect(submenu, &QMenu::aboutToShow, this, &MenuBar::refresh);
        }
        submenuText = entry.submenu;
        if (entry.submenu) menu = submenu;
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        auto* action = menu->addAction(tr(entry.text));
        // A standard key stands for the platform's own list of shortcuts, which may hold several
        // or none.
        if (entry.key != QKeySequence::UnknownKey) action->setShortcuts(entry.key);
        // The window's own widgets come first: Ctrl+C in a field copies the field's text.
        action->setShortcutContext(Qt::WindowShortcut);
        auto run = entry.action;
        connect(action, &QAction::triggered, this, [this, run] {
            run(m_window);
            // Qt flips a checkable action by itself on a click; reading the state back makes the
            // check show what the window really did, and picks up a bookmark the command may have
            // defined.
            refresh();
        });
        if (entry.checked) {
            action->setCheckable(true);
            m_checks.emplace_back(action, entry.checked);
        }
        if (entry.radioGroup) {
            auto& group = groups[entry.radioGroup];
            if (!group) group = new QActionGroup(this);
            group->addAction(action);
        }
    }
    m_bookmarks = made[inBookmark];
    // Added after the table's entries, so that what follows it in the menu is bookmarks alone;
    // refresh() deletes everything behind it.
    m_bookmarksStart = m_bookmarks->addSeparator();
    for (auto* menu : made) connect(menu, &QMenu::aboutToShow, this, &MenuBar::refresh);
    refresh();
}

void MenuBar::refresh() {
    for (auto& [action, checked] : m_checks) action->setChecked(checked(m_window));
    // A copy of the list, so removing actions from the menu does not shift the positions being
    // walked. On the first call it holds Define and the separator, the loop starts at 2, and
    // nothing is removed.
    auto actions = m_bookmarks->actions();
    for (auto i = actions.indexOf(m_bookmarksStart) + 1; i < actions.size(); ++i) {
        m_bookmarks->removeAction(actions[i]);
        // Taking an action out of the menu does not delete it. Deletion waits for the event loop,
        // in case the action's own signal is still being delivered.
        actions[i]->deleteLater();
    }
    const auto names = m_window.bookmarkNames();
    m_bookmarksStart->setVisible(!names.isEmpty());
    for (int i = 0; i < names.size(); ++i) {
        // A bookmark "R&D" in first place reads "&1 R&&D": the doubled ampersand shows as one and
        // marks no mnemonic. The tenth and later get no number. The name is filled in last, so a
        // "%1" inside it is left alone.
        QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(QString(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&")))
                             : QString(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = m_bookmarks->addAction(text);
        // The displayed text has been altered, so the bookmark's true name is kept as the action's
        // data.
        action->setData(names[i]);
        connect(action, &QAction::triggered, this, [this, name = names[i]] { m_window.gotoBookmark(name); });
    }
}

}  // namespace help::viewer

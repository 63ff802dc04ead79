/*
 * Presents a FormWindow to Qt's accessibility as a tree with the entries first and the real child
 * widgets after them. A factory registered with Qt makes the interfaces of the window and its
 * read-only text boxes. Entries have no QObject for a factory to work on, so the window asks for
 * theirs through makeEntryAccessible and keeps them. Names, places and focus are read from the
 * window at the moment of asking, so no copy here has to follow its changes.
 */
#include "platform/qt/FormAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include "platform/qt/FormWindow.h"

namespace discmenu {

namespace {

class EntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `entry` must be a valid index into the window's entries: entryRect, entryName and
    // entryDescription use it unchecked.
    EntryAccessible(FormWindow& window, int entry) : m_window(&window), m_entry(entry) {}

    // The QPointer reads null once the window is gone; the methods that need the window test it
    // first and then answer with something empty.
    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!m_window) return {};
        switch (kind) {
        case QAccessible::Name: return m_window->entryName(m_entry);
        case QAccessible::Description: return m_window->entryDescription(m_entry);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!m_window) return {};
        // entryRect is in the window's own coordinates, while Qt's accessibility wants screen
        // coordinates.
        const QRect local = m_window->entryRect(m_entry);
        return QRect(m_window->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (!m_window || !m_window->isVisible()) {
            state.invisible = true;
            return state;
        }
        // Both tests are needed: the window remembers its current entry even while the focus is
        // elsewhere.
        state.focused = m_window->hasFocus() && m_window->focusedEntry() == m_entry;
        return state;
    }

    // Qt reaches the action methods only through this cast. The static_cast matters because the
    // second base lies at another address than `this`, which a void pointer could not correct
    // later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The same path as a click: the entry's procedure, through the window.
        if (action == pressAction() && m_window) m_window->pressEntry(m_entry);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")}
                                       : QStringList{};
    }

private:
    QPointer<FormWindow> m_window;
    int m_entry;
};

class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // childCount, child and indexOfChild must agree on one order. With 5 entries and 2 text boxes,
    // indexes 0 to 4 are the entries, and child(6) asks Qt for its child 1.
    int childCount() const override { return entryCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < entryCount()) return form()->entryInterface(index);
        return QAccessibleWidget::child(index - entryCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Comparing pointers works because the window hands out the same interface for an entry
        // each time.
        for (int entry = 0; entry < entryCount(); ++entry)
            if (form()->entryInterface(entry) == child) return entry;
        const int widget = QAccessibleWidget::indexOfChild(child);
        // Qt's -1 for "not found" must pass through unchanged: added to 5 entries it would name
        // index 4, an entry.
        return widget < 0 ? -1 : entryCount() + widget;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = form()->mapFromGlobal(QPoint(x, y));
        // Both addresses point into the window's description, so equality means that the pixel
        // hits this entry. An image that is no entry matches none and is left to Qt's own search.
        for (int entry = 0; entry < entryCount(); ++entry)
            if (&form()->entryControl(entry) == form()->imageAt(local))
                return form()->entryInterface(entry);
        return QAccessibleWidget::childAt(x, y);
    }
    // The window itself holds the keyboard focus on behalf of its entries, so a search among the
    // child widgets alone would miss the focused one.
    QAccessibleInterface* focusChild() const override {
        if (form()->hasFocus() && form()->focusedEntry() >= 0)
            return form()->entryInterface(form()->focusedEntry());
        return QAccessibleWidget::focusChild();
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return form()->spokenTitle();
        return QAccessibleWidget::text(kind);
    }

private:
    // The cast holds because formInterfaces makes this class for a FormWindow only.
    FormWindow* form() const { return static_cast<FormWindow*>(widget()); }
    int entryCount() const { return int(form()->entries().size()); }
};

// A read-only text box of a window: a label beside an entry.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<QLineEdit*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Null leaves the object to Qt's other factories, so an editable box, or one outside a FormWindow,
// keeps its usual interface.
QAccessibleInterface* formInterfaces(const QString&, QObject* object) {
    if (auto* window = qobject_cast<FormWindow*>(object)) return new WindowAccessible(window);
    if (auto* box = qobject_cast<QLineEdit*>(object);
        box != nullptr && box->isReadOnly() && qobject_cast<FormWindow*>(box->parentWidget()))
        return new LabelAccessible(box);
    return nullptr;
}

}  // namespace

void installFormAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(formInterfaces);
        return true;
    }();
    (void)installed;
}

// The window registers the result with Qt and deletes it through QAccessible in its destructor.
QAccessibleInterface* makeEntryAccessible(FormWindow& window, int entry) {
    return new EntryAccessible(window, entry);
}

}  // namespace discmenu

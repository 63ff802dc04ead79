#pragma once
// One top-level window built from a WindowDescription: the client area with
// its back colour and background picture, the Image controls drawn and
// hit-tested without windows of their own, and real one-line text boxes.
//
// It does not decide what a click means: it reports the click procedure of
// the control in front to WindowEvents, and asks before it closes.
//
// A click is the press and release of the primary button over the same
// control. The second press of a double click is not a click: no procedure
// handles a double click, and a user who double-clicks a menu entry should
// start one program, not two.
//
// The keyboard reaches the entries of the description's key order: the
// window itself holds the focus and keeps one entry focused. Tab and the
// Down and Right arrows go to the next entry, Shift+Tab and the Up and Left
// arrows to the previous one, both wrapping round; Enter and Space report the
// focused entry's click procedure exactly as a click does; Escape closes a
// window whose description asks for it, as its close button does. Each time
// the window is shown, the first entry has the focus. The text boxes are
// reached with the mouse only. The focused entry is framed only once a key
// has been pressed, and no longer after a mouse button has: a mouse user sees
// the window unchanged.

#include <QAccessible>
#include <QWidget>

#include <span>
#include <vector>

#include "base/window/Descriptions.h"
#include "base/window/KeyOrder.h"
#include "base/window/WindowHost.h"

class QLineEdit;

namespace discmenu {

// Whether the focused entry is framed: shared by the windows of one program,
// so that a window opened from the keyboard shows its frame at once.
struct FocusCues {
    bool shown = false;
};

class FormWindow final : public QWidget {
    Q_OBJECT

public:
    // `cues` outlives the window; null: the window keeps its own.
    FormWindow(const WindowDescription& description, WindowEvents& events,
               FocusCues* cues = nullptr);
    ~FormWindow() override;

    const WindowDescription& description() const { return m_description; }

    // The Image control at a client point in pixels, as a click there would
    // hit it; null for bare background or a text box.
    const ControlDescription* imageAt(QPoint pixel) const;

    // The entries in key order; an entry's index below is its place here.
    std::span<const KeyEntry> entries() const { return m_entries; }
    const ControlDescription& entryControl(int entry) const;
    int focusedEntry() const { return m_focused; }  // -1 in a window without entries
    void focusEntry(int entry);
    // What a click on the entry does: its procedure goes to WindowEvents.
    // May destroy the window.
    void pressEntry(int entry);
    bool focusFrameShown() const;
    // What assistive technology reads: the tooltip or else the spoken name;
    // the text of the label beside it, or nothing.
    QString entryName(int entry) const;
    QString entryDescription(int entry) const;
    QRect entryRect(int entry) const;  // pixels, cut to the client area
    QString spokenTitle() const;       // the caption, or else the spoken name

    // The entry's interface for assistive technology, made on first use and
    // dropped with the window.
    QAccessibleInterface* entryInterface(int entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct DrawnPicture {
        QPoint topLeft;  // pixels
        QPixmap pixmap;
    };

    void buildTextBoxes();
    void moveFocus(int step);
    void setCuesShown(bool shown);
    void announceFocus();

    const WindowDescription& m_description;
    WindowEvents& m_events;
    QPixmap m_background;
    std::vector<DrawnPicture> m_pictures;  // back to front
    const ControlDescription* m_pressed = nullptr;
    FocusCues m_ownCues;
    FocusCues& m_cues;
    std::vector<KeyEntry> m_entries;  // the key order without decoration
    int m_focused = -1;
    std::vector<QAccessibleInterface*> m_entryInterfaces;  // owned by Qt's cache once made
};

}  // namespace discmenu

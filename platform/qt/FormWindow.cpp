/*
 * Turns a window description into a live Qt window and turns mouse and keyboard input back into
 * calls on WindowEvents. The constructor decodes the pictures and collects the entries that have a
 * click procedure, and painting and key handling then work from those lists. Mouse hits are looked
 * up in the description itself, converted from pixels to twips. A click or key press on an entry
 * ends in m_events.clicked, which may destroy the window, so nothing may touch a member after that
 * call.
 */
#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <ranges>

#include "base/window/HitTest.h"
#include "platform/qt/FormAccessible.h"
#include "platform/qt/NativeTitle.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/SystemColours.h"

namespace discmenu {

namespace {

// Converts twips to pixels side by side. The calls name discmenu:: because this overload hides the
// one for single lengths inside the unnamed namespace.
QRect toPixels(ControlRect rect) {
    return QRect(discmenu::toPixels(rect.left), discmenu::toPixels(rect.top),
                 discmenu::toPixels(rect.width), discmenu::toPixels(rect.height));
}

// Copies the text, so the result may outlive the view. The size is passed along because a view
// need not end in a NUL.
QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// A fixed single frame: title bar with icon, system menu and close button.
// Qt turns these flags into Motif hints that ask for no minimise and no
// maximise button; the fixed size alone makes every window manager refuse
// to maximise.
constexpr Qt::WindowFlags kFixedSingleFrame =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;

}  // namespace

// The description is kept by reference and m_pressed points into it, so it must outlive the
// window, as must the events object. m_cues may bind to m_ownCues, which is why that member is
// declared before it.
FormWindow::FormWindow(const WindowDescription& description, WindowEvents& events, FocusCues* cues)
    : QWidget(nullptr, kFixedSingleFrame), m_description(description), m_events(events),
      m_cues(cues != nullptr ? *cues : m_ownCues) {
    installFormAccessibility();
    setAttribute(Qt::WA_DeleteOnClose, false);  // the registry owns the window's life
    setWindowTitle(toQString(description.caption.value_or(u"")));
    // Comes after setWindowTitle, which would otherwise write Qt's fallback title over the emptied
    // one.
    if (!description.caption) clearNativeTitle(*this);
    if (description.icon != nullptr) setWindowIcon(decodeIcon(*description.icon));

    const WindowRect& client = description.client;
    setGeometry(discmenu::toPixels(client.left), discmenu::toPixels(client.top),
                discmenu::toPixels(client.width), discmenu::toPixels(client.height));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    setFixedSize(discmenu::toPixels(client.width), discmenu::toPixels(client.height));

    // Without a back colour the desktop palette's own window colour fills the client area.
    if (description.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQColor(*description.backColor, palette));
        setPalette(palette);
    }
    setAutoFillBackground(true);
    if (description.picture != nullptr) m_background = decodePicture(*description.picture);

    // Painted from the back of the stored order to its front.
    for (const ControlDescription& control : std::views::reverse(description.controls)) {
        // Visibility and picture are read once, here, so a later change in the description would
        // not reach the painting.
        if (control.kind == ControlKind::Image && control.visible && control.picture != nullptr) {
            m_pictures.push_back({toPixels(control.rect).topLeft(), decodePicture(*control.picture)});
        }
    }
    buildTextBoxes();
    // Entry numbers count the kept entries: if the second of three in the key order has no click
    // procedure, entry 1 is the third. The list must not change afterwards, since m_focused and
    // m_entryInterfaces index it.
    for (const KeyEntry& entry : description.keyOrder)
        if (description.controls[entry.control].click != nullptr) m_entries.push_back(entry);
    if (!entries().empty()) {
        setFocusPolicy(Qt::StrongFocus);
        m_focused = 0;
    }
}

FormWindow::~FormWindow() {
    // These interfaces have no QObject whose end would make Qt drop them, and they were made from
    // a reference to this window. Slots that were not asked for are still null.
    for (QAccessibleInterface* entry : m_entryInterfaces)
        if (entry != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(entry));
}

void FormWindow::buildTextBoxes() {
    // Created in tab order, which makes the focus chain follow the tab positions.
    std::vector<const ControlDescription*> boxes;
    for (const ControlDescription& control : m_description.controls)
        if (control.kind == ControlKind::TextBox) boxes.push_back(&control);
    // A missing tab position counts as 0, and equal positions keep their stored order: 2, none, 1
    // becomes none, 1, 2.
    std::ranges::stable_sort(boxes, {}, [](const ControlDescription* control) {
        return control->tabPosition.value_or(0);
    });
    for (const ControlDescription* control : boxes) {
        auto* box = new QLineEdit(toQString(control->text), this);
        box->setObjectName(QString::fromLatin1(control->name.data(), qsizetype(control->name.size())));
        box->setGeometry(toPixels(control->rect));
        box->setReadOnly(control->locked);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->setVisible(control->visible);
        // A text longer than its box then shows its beginning, not its end.
        box->setCursorPosition(0);
        box->setFocusPolicy(Qt::ClickFocus);  // the keyboard visits the entries only
    }
}

const ControlDescription* FormWindow::imageAt(QPoint pixel) const {
    const ControlDescription* control =
        controlAt(m_description, toTwips(pixel.x()), toTwips(pixel.y()));
    return control != nullptr && control->kind == ControlKind::Image ? control : nullptr;
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_background.isNull()) painter.drawPixmap(0, 0, m_background);
    for (const DrawnPicture& picture : m_pictures) painter.drawPixmap(picture.topLeft, picture.pixmap);
    if (focusFrameShown()) {
        // Two rings of dots alternating black and white, the classic focus
        // rectangle made visible on any ground, light or dark.
        const QRect frame = entryRect(m_focused);
        QPen white(Qt::white, 0);
        QPen black(Qt::black, 0);
        black.setDashPattern({1, 1});
        // drawRect covers one pixel more than the rectangle's width and height, hence the extra 1
        // taken off. For an entry 40 pixels wide the outer ring is 39 wide and covers 40, the
        // inner is 37 wide and covers 38. Both stay inside entryRect, so updating that area erases
        // the whole frame.
        for (const QRect& ring : {frame.adjusted(0, 0, -1, -1), frame.adjusted(1, 1, -2, -2)}) {
            painter.setPen(white);
            painter.drawRect(ring);
            painter.setPen(black);
            painter.drawRect(ring);
        }
    }
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    setCuesShown(false);
    // Pressing another button forgets a pending left press, so the later left release does
    // nothing.
    m_pressed = event->button() == Qt::LeftButton ? imageAt(event->position().toPoint()) : nullptr;
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Cleared before the click is reported, because the window may be gone afterwards. The null
    // check matters: press and release on bare background would otherwise compare equal.
    const ControlDescription* pressed = std::exchange(m_pressed, nullptr);
    if (pressed != nullptr && pressed == imageAt(event->position().toPoint()) &&
        pressed->click != nullptr) {
        m_events.clicked(m_description.name, pressed->click);  // may destroy this window
    }
}

// Qt sends this instead of the second press, so the release that follows finds no pressed control.
void FormWindow::mouseDoubleClickEvent(QMouseEvent*) { m_pressed = nullptr; }

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_events.closeRequested(m_description.name)) {
        // Accepting just hides the window, as WA_DeleteOnClose is off.
        event->accept();
    } else {
        event->ignore();
    }
}

// Goes from entry number to control index to control, unchecked: the entry must be from 0 to
// entries().size() - 1.
const ControlDescription& FormWindow::entryControl(int entry) const {
    return m_description.controls[entries()[std::size_t(entry)].control];
}

bool FormWindow::focusFrameShown() const {
    return m_cues.shown && m_focused >= 0 && hasFocus();
}

// An entry 40 pixels wide at x = 380 in a client area 400 wide gives a rectangle 20 wide.
QRect FormWindow::entryRect(int entry) const {
    return toPixels(entryControl(entry).rect) & rect();
}

QString FormWindow::entryName(int entry) const {
    const ControlDescription& control = entryControl(entry);
    return toQString(control.toolTipText.empty() ? control.spokenName : control.toolTipText);
}

QString FormWindow::entryDescription(int entry) const {
    // The label is an index into the controls, and a negative value means there is none.
    const std::int8_t label = entries()[std::size_t(entry)].label;
    return label < 0 ? QString() : toQString(m_description.controls[std::size_t(label)].text);
}

// The spoken name stands in for a missing caption, not for one that is set but empty.
QString FormWindow::spokenTitle() const {
    return toQString(m_description.caption.value_or(m_description.spokenName));
}

QAccessibleInterface* FormWindow::entryInterface(int entry) {
    // Sized once to the fixed entry list, so the slot reference below stays valid. Registering
    // hands the interface to Qt's cache, which the destructor relies on.
    if (m_entryInterfaces.empty()) m_entryInterfaces.resize(entries().size(), nullptr);
    QAccessibleInterface*& made = m_entryInterfaces[std::size_t(entry)];
    if (made == nullptr) {
        made = makeEntryAccessible(*this, entry);
        QAccessible::registerAccessibleInterface(made);
    }
    return made;
}

void FormWindow::focusEntry(int entry) {
    if (entry < 0 || entry >= int(entries().size()) || entry == m_focused) return;
    // The old rectangle is taken before m_focused changes, so that the old frame is erased as well
    // as the new one drawn.
    const QRect before = entryRect(m_focused);
    m_focused = entry;
    update(before);
    update(entryRect(m_focused));
    if (hasFocus()) announceFocus();
}

void FormWindow::moveFocus(int step) {
    const int count = int(entries().size());
    if (count == 0) return;
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    // Adding count keeps the remainder from going negative: with three entries, -1 from entry 0
    // gives 2, and +1 from entry 2 gives 0.
    focusEntry(((m_focused + step) % count + count) % count);
}

void FormWindow::pressEntry(int entry) {
    if (entry < 0 || entry >= int(entries().size())) return;
    const ControlDescription& control = entryControl(entry);
    if (control.click != nullptr)
        m_events.clicked(m_description.name, control.click);  // may destroy this window
}

void FormWindow::setCuesShown(bool shown) {
    if (m_cues.shown == shown) return;
    m_cues.shown = shown;
    // Other windows sharing the cues need no repaint here: a frame needs the focus, and gaining it
    // repaints the entry.
    if (m_focused >= 0) update(entryRect(m_focused));
}

void FormWindow::announceFocus() {
    // Checked again here because the call from focusInEvent is queued, and the focus may have
    // moved on meanwhile.
    if (!QAccessible::isActive() || m_focused < 0 || !hasFocus()) return;
    QAccessibleEvent focus(entryInterface(m_focused), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that a text box let through, and keys with modifiers (Alt+F4 is
    // the desktop's), are not the entries'.
    if (entries().empty() || !hasFocus() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        setCuesShown(true);
        moveFocus(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        setCuesShown(true);
        moveFocus(+1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Set before the press, so that a window it opens with the same cues shows its frame at
        // once.
        setCuesShown(true);
        // A held key is one press: one start, as a held mouse button is.
        if (!event->isAutoRepeat()) pressEntry(m_focused);  // may destroy this window
        return;
    case Qt::Key_Escape:
        if (m_description.escapeCloses) {
            close();  // through closeEvent, exactly as the close button
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Qt passes Tab in a text box up to its window, so this also runs when a box has the focus.
// Returning true keeps Qt from moving on to another widget.
bool FormWindow::focusNextPrevChild(bool next) {
    if (entries().empty()) return QWidget::focusNextPrevChild(next);
    setCuesShown(true);
    if (hasFocus()) {
        moveFocus(next ? +1 : -1);
    } else {  // from a text box the mouse gave the focus to, back to the entries
        // Returns to the entry that was focused before, without stepping.
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void FormWindow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_focused >= 0) update(entryRect(m_focused));
    // After Qt's own focus event for the window, which it sends once this returns.
    QMetaObject::invokeMethod(this, &FormWindow::announceFocus, Qt::QueuedConnection);
}

void FormWindow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The frame is drawn just while the window itself has the focus, so losing it, even to a text
    // box, needs a repaint.
    if (m_focused >= 0) update(entryRect(m_focused));
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (entries().empty()) return;
    // Set directly rather than through focusEntry: showing paints the whole window, and gaining
    // the focus makes the announcement.
    m_focused = 0;
    setFocus(Qt::OtherFocusReason);  // taken up when the window is activated
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ControlDescription* control = imageAt(help->pos());
        if (control != nullptr && !control->toolTipText.empty()) {
            // The rectangle makes Qt hide the tip once the mouse leaves this control.
            QToolTip::showText(help->globalPos(), toQString(control->toolTipText), this,
                               toPixels(control->rect));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace discmenu

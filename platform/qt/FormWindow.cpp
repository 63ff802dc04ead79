#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <ranges>

#include "app/HitTest.h"
#include "platform/qt/NativeTitle.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/SystemColours.h"

namespace discmenu {

namespace {

QRect toPixels(ControlRect rect) {
    return QRect(discmenu::toPixels(rect.left), discmenu::toPixels(rect.top),
                 discmenu::toPixels(rect.width), discmenu::toPixels(rect.height));
}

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

FormWindow::FormWindow(const WindowDescription& description, WindowEvents& events)
    : QWidget(nullptr, kFixedSingleFrame), m_description(description), m_events(events) {
    setAttribute(Qt::WA_DeleteOnClose, false);  // the registry owns the window's life
    setWindowTitle(toQString(description.caption.value_or(u"")));
    if (!description.caption) clearNativeTitle(*this);
    if (description.icon != nullptr) setWindowIcon(decodeIcon(*description.icon));

    const WindowRect& client = description.client;
    setGeometry(discmenu::toPixels(client.left), discmenu::toPixels(client.top),
                discmenu::toPixels(client.width), discmenu::toPixels(client.height));
    setFixedSize(discmenu::toPixels(client.width), discmenu::toPixels(client.height));

    if (description.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQColor(*description.backColor, palette));
        setPalette(palette);
    }
    setAutoFillBackground(true);
    if (description.picture != nullptr) m_background = decodePicture(*description.picture);

    // Painted from the back of the stored order to its front.
    for (const ControlDescription& control : std::views::reverse(description.controls)) {
        if (control.kind == ControlKind::Image && control.visible && control.picture != nullptr) {
            m_pictures.push_back({toPixels(control.rect).topLeft(), decodePicture(*control.picture)});
        }
    }
    buildTextBoxes();
}

void FormWindow::buildTextBoxes() {
    // Created in tab order, which makes the focus chain follow the tab positions.
    std::vector<const ControlDescription*> boxes;
    for (const ControlDescription& control : m_description.controls)
        if (control.kind == ControlKind::TextBox) boxes.push_back(&control);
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
        box->setCursorPosition(0);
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
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? imageAt(event->position().toPoint()) : nullptr;
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const ControlDescription* pressed = std::exchange(m_pressed, nullptr);
    if (pressed != nullptr && pressed == imageAt(event->position().toPoint()) &&
        pressed->click != nullptr) {
        m_events.clicked(m_description.name, pressed->click);  // may destroy this window
    }
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent*) { m_pressed = nullptr; }

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_events.closeRequested(m_description.name)) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ControlDescription* control = imageAt(help->pos());
        if (control != nullptr && !control->toolTipText.empty()) {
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

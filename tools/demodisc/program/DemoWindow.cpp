/*
 * The constructor turns a StartRecord into labels, then starts a one-second timer that drives the
 * countdown on the close button. The button and the expired countdown both end in QWidget::close.
 * The record is read only during construction; afterwards the window keeps just the remaining
 * seconds.
 */
#include "tools/demodisc/program/DemoWindow.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace discmenu::demo {

namespace {

// Arguments and paths come from outside: shown as plain text, never as rich
// text, and selectable so that a tester can copy them.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString argumentsText(const StartRecord& record) {
    // An explicit word distinguishes a start without arguments from one with an empty argument,
    // which appears as a numbered line with nothing after the number.
    if (record.arguments.empty()) return QStringLiteral("none");
    QStringList lines;
    for (const std::string& argument : record.arguments)
        lines << QStringLiteral("[%1] %2").arg(lines.size() + 1).arg(QString::fromStdString(argument));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString titleFor(const StartRecord& record) {
    return QFileInfo(QString::fromStdString(record.program)).fileName().toLower();
}

DemoWindow::DemoWindow(const StartRecord& record, std::chrono::seconds closeAfter)
    : m_left(closeAfter) {
    const QString title = titleFor(record);
    setWindowTitle(title);

    // Giving the layout this window as parent installs it; widgets created here belong to the
    // window and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setTextFormat(Qt::PlainText);
    heading->setText(QStringLiteral("%1 was started.").arg(title));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Program:"), plainLabel(QString::fromStdString(record.program), this));
    facts->addRow(QStringLiteral("Folder:"),
                  plainLabel(QString::fromStdString(record.currentDirectory), this));
    facts->addRow(QStringLiteral("Arguments:"), plainLabel(argumentsText(record), this));
    layout->addLayout(facts);
    layout->addWidget(plainLabel(
        QStringLiteral("A stand-in program of the discmenu demo disc."), this));

    m_closeButton = new QPushButton(this);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);

    // Gives the button its first text, so it must come after the button is created. The full time
    // shows at once, not after the first tick.
    showTimeLeft();

    connect(&m_countdown, &QTimer::timeout, this, &DemoWindow::tick);
    m_countdown.start(std::chrono::seconds(1));
}

void DemoWindow::tick() {
    // Starting from 20, the first tick shows 19 and the twentieth closes the window, so "0 s" is
    // never shown.
    --m_left;
    if (m_left.count() <= 0) {
        m_countdown.stop();
        close();
        return;
    }
    showTimeLeft();
}

void DemoWindow::showTimeLeft() {
    m_closeButton->setText(QStringLiteral("Close (%1 s)").arg(m_left.count()));
}

}  // namespace discmenu::demo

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
    const std::vector<std::string> arguments = record.arguments();
    if (arguments.empty()) return QStringLiteral("none");
    QStringList lines;
    for (const std::string& argument : arguments)
        lines << QStringLiteral("[%1] %2").arg(lines.size() + 1).arg(QString::fromStdString(argument));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString titleFor(const StartRecord& record) {
    return QFileInfo(QString::fromStdString(record.program)).fileName().toLower();
}

DemoWindow::DemoWindow(const StartRecord& record, std::chrono::seconds closeAfter)
    : m_deadline(std::chrono::steady_clock::now() + closeAfter) {
    const QString title = titleFor(record);
    setWindowTitle(title);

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
                  plainLabel(QString::fromStdString(record.cwd), this));
    facts->addRow(QStringLiteral("Arguments:"), plainLabel(argumentsText(record), this));
    layout->addLayout(facts);
    layout->addWidget(plainLabel(
        QStringLiteral("A stand-in program of the discmenu demo disc."), this));

    m_closeButton = new QPushButton(this);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);

    m_countdown.setSingleShot(true);
    m_countdown.setTimerType(Qt::PreciseTimer);
    connect(&m_countdown, &QTimer::timeout, this, &DemoWindow::tick);
    tick();
}

void DemoWindow::tick() {
    using namespace std::chrono;
    const auto left = m_deadline - steady_clock::now();
    if (left <= steady_clock::duration::zero()) {
        close();
        return;
    }
    // "Close (3 s)" while more than 2 s are left: the count rounds up, so it
    // reads 0 never and the full time at the start.
    const auto shown = ceil<seconds>(left);
    m_closeButton->setText(QStringLiteral("Close (%1 s)").arg(shown.count()));
    // Wake when the count drops, or at the deadline; the timer's milliseconds
    // round up, so the wake is never before it.
    m_countdown.start(ceil<milliseconds>(left - (shown - seconds(1))));
}

}  // namespace discmenu::demo

// Shows one tooltip with the text it is given, at a screen point, the way
// any Qt widget program shows it, and stays until it is killed. The
// whole-program tests compare its pixels with the menu's own tooltip: same
// pixels, same text.
//
// Usage: e2e-tooltip-reference X Y TEXT

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QToolTip>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s X Y TEXT\n", argv[0]);
        return 2;
    }
    // As the menu does: no scaling, so both draw at the same size.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QPoint at(std::atoi(argv[1]), std::atoi(argv[2]));
    const QString text = QString::fromUtf8(argv[3]);
    QTimer::singleShot(0, [=] { QToolTip::showText(at, text); });
    return application.exec();
}

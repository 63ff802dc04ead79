// The floor of the start-up and memory benchmarks: the least a Qt 6 widget
// program does to put one window on screen. One plain widget the size of
// the main menu's client area, at its place, shown; nothing drawn, no
// sound. It runs until its window is closed or it is killed.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(509, 214, 96, 246);  // pixels: where and how large the menu's Form1 is
    window.show();
    return QApplication::exec();
}

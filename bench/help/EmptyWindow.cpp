// An empty Qt Widgets window, shown until it is killed: the base line of
// memory that the help viewer's figures are measured above.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(640, 480);
    window.show();
    return application.exec();
}

// The yardstick of the program's start: the least a Qt Widgets program does to show a window,
// built with the same compiler, flags and Qt as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 338);
    window.show();
    return QApplication::exec();
}

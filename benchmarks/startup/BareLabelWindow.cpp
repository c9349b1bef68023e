// The least a Qt Widgets program does to show a window with one line of text: the floor of
// any start that shows text, since its first text makes fontconfig read its configuration
// and Qt list the installed fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 338);
    QLabel label(QString::fromUtf8("Расчет фасонных резцов"), &window);
    label.move(63, 16);
    window.show();
    return QApplication::exec();
}

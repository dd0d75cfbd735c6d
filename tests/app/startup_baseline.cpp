// The yardstick for the program's start: a bare Qt Widgets program showing one empty window.
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    new StartupProbe(&window);
    window.resize(620, 620);
    window.show();
    return QApplication::exec();
}

// The floor for start-up: one empty main window, from launch to painted once.
#include "FirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(560, 600);
    window.show();
    FirstPaint painted(&window);
    return application.exec();
}

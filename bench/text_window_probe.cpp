// The honest floor for start-up: a main window that draws one line of text, from launch to
// painted once. Drawing text loads the font database, as every real window does; an empty
// window (empty_window_probe) does not.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Menu Choices"), &window));
    window.resize(560, 600);
    window.show();
    FirstPaint painted(&window);
    return application.exec();
}

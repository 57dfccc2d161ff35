// The whole start-up on a data folder, from launch to the main window painted once.
#include "FirstPaint.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_probe DATA_FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    DataFolder::setPath(QString::fromLocal8Bit(argv[1]));
    App app;
    app.setQuitHandler([] {});
    app.start();
    auto* main = app.windows().existing<MenuChoices>();
    if (!main)
        return 1;
    FirstPaint painted(main);
    return application.exec();
}

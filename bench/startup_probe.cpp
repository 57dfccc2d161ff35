// The whole start-up on a data folder, from launch to the main window painted once; with
// --done, to the end of the work done after that paint (the hidden windows' lists, the vocabulary).
#include "FirstPaint.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    const bool untilDone = argc == 3 && std::strcmp(argv[2], "--done") == 0;
    if (argc != 2 && !untilDone) {
        std::fprintf(stderr, "usage: startup_probe DATA_FOLDER [--done]\n");
        return 2;
    }
    QApplication application(argc, argv);
    DataFolder::setPath(QString::fromLocal8Bit(argv[1]));
    App app;
    app.setQuitHandler([] {});
    if (untilDone) {
        QObject::connect(&app, &App::startUpCompleted, &app, [] {
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        });
    }
    app.start();
    auto* main = app.windows().existing<MenuChoices>();
    if (!main)
        return 1;
    std::unique_ptr<FirstPaint> painted;
    if (!untilDone)
        painted = std::make_unique<FirstPaint>(main);
    return application.exec();
}

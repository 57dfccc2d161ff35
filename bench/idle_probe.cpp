// Does an idle Vorello wake up? Opens every window that can be open at once (over a temporary
// data folder), waits for start-up to settle, then counts the timer events delivered in one
// second. Prints the count and, for each, the class of the object that received it.
//
//   QT_QPA_PLATFORM=offscreen build/bench/vorello_idle_probe
#include "app/App.h"
#include "calendar/Calendar.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class TimerEventCounter : public QObject
{
public:
    bool counting = false;
    QMap<QString, int> byReceiver;
    int total = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Timer) {
            ++total;
            ++byReceiver[QString::fromLatin1(watched->metaObject()->className())];
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dataFolder;
    DataFolder::setPath(dataFolder.path());

    TimerEventCounter counter;
    application.installEventFilter(&counter);

    App app;
    app.setQuitHandler([] {});
    app.start();
    WindowRegistry& windows = app.windows();
    windows.showWindow<IngredientsMaintenance>();
    windows.showWindow<MyMenuItem>();
    windows.showWindow<ActivityMenu>();
    windows.showWindow<ShList>();
    windows.showWindow<Calendar>();

    QTimer::singleShot(1000, &application, [&counter] { counter.counting = true; });
    QTimer::singleShot(2000, &application, [&] {
        counter.counting = false;
        // This probe's own stop timer is delivered after counting ends and is not counted.
        std::printf("windows open: %lld\n", static_cast<long long>(windows.liveWindows().size()));
        std::printf("timer events in 1 s while idle: %d\n", counter.total);
        for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
            std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
        app.quit();
        QCoreApplication::exit(counter.total == 0 ? 0 : 1);
    });
    return application.exec();
}

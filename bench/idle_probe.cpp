// Does an idle Vorello wake up? Opens every window that can be open at once (over a temporary
// data folder), waits for start-up to settle, then counts the timer events delivered in one
// second. Prints the count and, for each, the class of the object that received it; exits
// with 1 when anything but Qt's text-cursor flash woke up.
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

// Qt's own text-cursor flash in the focused text field of the active window: it stops as soon as
// the window is inactive, and is counted apart.
bool isCursorFlash(const QObject* receiver)
{
    return receiver->inherits("QWidgetTextControl") || receiver->inherits("QLineEdit");
}

class TimerEventCounter : public QObject
{
public:
    bool counting = false;
    QList<const QObject*> ownTimers; // this probe's own start and stop timers
    QMap<QString, int> byReceiver;
    int total = 0;
    int cursorFlashes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Timer && !ownTimers.contains(watched)) {
            ++total;
            if (isCursorFlash(watched))
                ++cursorFlashes;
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

    QTimer start;
    QTimer stop;
    start.setSingleShot(true);
    stop.setSingleShot(true);
    counter.ownTimers = { &start, &stop };
    QObject::connect(&start, &QTimer::timeout, [&] {
        counter.counting = true;
        stop.start(1000);
    });
    QObject::connect(&stop, &QTimer::timeout, [&] {
        counter.counting = false;
        std::printf("windows open: %lld\n", static_cast<long long>(windows.liveWindows().size()));
        std::printf("timer events in 1 s while idle: %d\n", counter.total);
        std::printf("  of them Qt's text-cursor flash in the focused field: %d\n", counter.cursorFlashes);
        for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
            std::printf("  received by %s: %d\n", qPrintable(it.key()), it.value());
        const int others = counter.total - counter.cursorFlashes;
        std::printf("timer events besides the cursor flash: %d\n", others);
        app.quit();
        QCoreApplication::exit(others == 0 ? 0 : 1);
    });
    start.start(1000); // start-up settles first
    return application.exec();
}

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DataFolderWindow.h"
#include "app/SingleInstance.h"
#include "catalogue/MenuChoices.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_signalPipe[2] = { -1, -1 };
// Signals written to the pipe that the event loop has not taken yet.
volatile std::sig_atomic_t s_unhandledSignals = 0;

void onTerminationSignal(int signal)
{
    // The event loop has not answered the previous signal (it is stuck, or the program is past
    // it): this one is not left waiting, it ends the program at once.
    if (s_unhandledSignals > 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    s_unhandledSignals = s_unhandledSignals + 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT are caught from the first moment; the event loop is told through a pipe.
void catchTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// A message box or question that is open waits in a loop of its own: it is answered as if
// cancelled, so that the program can go on to its end.
void closeModalDialogs()
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            break;
        dialog->done(QDialog::Rejected);
    }
}

// Each signal ends the program the normal way, so the catalogue is saved. One that comes while
// the program is still starting takes effect once start-up is over; a start-up message that is
// open then (an unusable data folder, a lock of another computer) is answered as if cancelled, and
// the program ends there.
class SignalQuit
{
public:
    SignalQuit()
    {
        if (s_signalPipe[0] < 0)
            return;
        auto* notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [this] {
            char byte;
            if (::read(s_signalPipe[0], &byte, 1) == 1)
                s_unhandledSignals = 0;
            m_quitPending = true;
            closeModalDialogs();
            if (m_app)
                quitSoon();
        });
    }

    // Before the program's windows are made.
    bool quitRequested() const { return m_quitPending; }

    void startUpDone(App& app)
    {
        m_app = &app;
        if (m_quitPending)
            quitSoon();
    }

private:
    // From the event loop, after the dialog that was just closed has returned to its caller.
    void quitSoon()
    {
        QMetaObject::invokeMethod(
            m_app,
            [app = m_app] {
                closeModalDialogs();
                if (app)
                    app->quit();
            },
            Qt::QueuedConnection);
    }

    QPointer<App> m_app;
    bool m_quitPending = false;
};

// The window the user had in front last: a later start on the same data folder brings it
// forward (a dialog that is open, or else the last window used, or else "Menu Choices").
class FrontWindow
{
public:
    explicit FrontWindow(App& app)
        : m_app(app)
    {
        QObject::connect(qApp, &QApplication::focusChanged, &app, [this](QWidget*, QWidget* now) {
            if (now)
                m_last = now->window();
        });
    }

    void bringForward()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window && m_last && m_last->isVisible())
            window = m_last;
        if (!window)
            window = m_app.windows().existing<MenuChoices>();
        if (!window)
            return;
        WindowRegistry::bringToFront(window);
        qCInfo(lcSingleInstance, "brought forward for a later start: %s", window->metaObject()->className());
    }

private:
    App& m_app;
    QPointer<QWidget> m_last;
};

} // namespace

int main(int argc, char* argv[])
{
    // --import, --export-... and --help run and end here, before anything of the window system.
    if (const int code = CommandLine::run(argc, argv); code != CommandLine::NoCommand)
        return code;

    catchTerminationSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorello"));
    QApplication::setQuitOnLastWindowClosed(false);

    SignalQuit signalQuit;

    // --data-folder, VORELLO_DATA_FOLDER, the remembered folder or the preferences folder.
    if (!DataFolderWindow::useAtStart(DataFolderChoice::chooseAtStart(QCoreApplication::arguments())))
        return 2;
    if (signalQuit.quitRequested())
        return 0;

    // Held until the program ends, after the catalogue's last save. A second start on the same
    // folder ends here, having touched nothing.
    SingleInstance instance(DataFolder::path());
    if (instance.acquire() != SingleInstance::Outcome::Start || signalQuit.quitRequested())
        return 0;

    App app;
    FrontWindow frontWindow(app);
    QObject::connect(
        &instance, &SingleInstance::showRequested, &app, [&frontWindow] { frontWindow.bringForward(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
        [&app](QSessionManager&) { app.saveBeforeSessionEnd(); });
    app.start();
    signalQuit.startUpDone(app);
    return application.exec();
}

#include "app/App.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_signalPipe[2] = { -1, -1 };

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the program the normal way, so the catalogue is saved.
void quitOnTerminationSignals(App& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(s_signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorello"));
    QApplication::setQuitOnLastWindowClosed(false);
    Platform::keyboard(); // starts watching the keyboard

    App app;
    quitOnTerminationSignals(app);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
        [&app](QSessionManager&) { app.saveBeforeSessionEnd(); });
    app.start();
    return application.exec();
}

/*
 * Holds one instance of each outside service in a single static record, each made on first use
 * with its real Qt implementation unless a setter has already put another there. Setters and
 * reset() destroy the instance they replace, so a reference taken earlier must not be used
 * afterwards. At static initialisation it also gives GuardedSave its clock and its way of telling
 * the user.
 */
#include "platform/Platform.h"

#include "platform/KeyboardMonitor.h"
#include "platform/PrintModule.h"
#include "platform/QtDesktop.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBoxes.h"
#include "storage/GuardedSave.h"

#include <QApplication>
#include <cstdio>

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

struct Services
{
    std::unique_ptr<MessageBoxes> messageBoxes;
    std::unique_ptr<PrintService> printService;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<KeyboardState> keyboard;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<FileDialogs> fileDialogs;
};

Services& services()
{
    static Services instance;
    return instance;
}

// The real implementation is made only when the slot is empty, so a replacement set by a test
// before the first call is kept.
template<typename Interface, typename Real> Interface& serviceOrDefault(std::unique_ptr<Interface>& slot)
{
    if (!slot)
        slot = std::make_unique<Real>();
    return *slot;
}

// A conflict copy is named after the platform's clock, and the user is told of it in a message;
// a run without windows (the command line) tells it on stderr.
[[maybe_unused]] const bool guardedSaveServices = [] {
    // Runs once at static initialisation; the lambdas call Platform at each use, so a clock or
    // message boxes set later by a test are the ones used.
    GuardedSave::setServices([] { return Platform::clock().now(); },
        [](const QString& text) {
            // Only a QApplication can show a message box; a QCoreApplication, or no application at
            // all, falls back to stderr.
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                Platform::messageBoxes().message(text);
            else
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        });
    return true;
}();

} // namespace

MessageBoxes& Platform::messageBoxes()
{
    return serviceOrDefault<MessageBoxes, QtMessageBoxes>(services().messageBoxes);
}

PrintService& Platform::printService()
{
    return serviceOrDefault<PrintService, PrintModule>(services().printService);
}

Desktop& Platform::desktop()
{
    return serviceOrDefault<Desktop, QtDesktop>(services().desktop);
}

KeyboardState& Platform::keyboard()
{
    return serviceOrDefault<KeyboardState, KeyboardMonitor>(services().keyboard);
}

Clock& Platform::clock()
{
    return serviceOrDefault<Clock, SystemClock>(services().clock);
}

FileDialogs& Platform::fileDialogs()
{
    return serviceOrDefault<FileDialogs, QtFileDialogs>(services().fileDialogs);
}

void Platform::setFileDialogs(std::unique_ptr<FileDialogs> service)
{
    services().fileDialogs = std::move(service);
}

void Platform::setMessageBoxes(std::unique_ptr<MessageBoxes> service)
{
    services().messageBoxes = std::move(service);
}

void Platform::setPrintService(std::unique_ptr<PrintService> service)
{
    services().printService = std::move(service);
}

void Platform::setDesktop(std::unique_ptr<Desktop> service)
{
    services().desktop = std::move(service);
}

void Platform::setKeyboard(std::unique_ptr<KeyboardState> service)
{
    services().keyboard = std::move(service);
}

void Platform::setClock(std::unique_ptr<Clock> service)
{
    services().clock = std::move(service);
}

void Platform::reset()
{
    // Assigning a fresh record destroys every current instance; each is made again on its next
    // use.
    services() = Services();
}

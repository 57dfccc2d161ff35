#include "platform/PrintModule.h"

#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/QtPrintProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QString s_modulePath;

using CreatePrintService = PrintService* (*)();

} // namespace

PrintModule::PrintModule() = default;

PrintModule::~PrintModule() = default;

QString PrintModule::modulePath()
{
    if (!s_modulePath.isEmpty())
        return s_modulePath;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QLatin1String(VORELLO_PRINT_MODULE_FROM_PROGRAM));
}

void PrintModule::setModulePath(const QString& path)
{
    s_modulePath = path;
}

PrintService* PrintModule::service()
{
    if (m_service)
        return m_service.get();
    // Never unloaded: the pages it makes may outlive this object.
    QLibrary module(modulePath());
    const auto create = reinterpret_cast<CreatePrintService>(module.resolve("vorello_create_print_service"));
    if (!create) {
        Platform::messageBoxes().message(
            QStringLiteral("Vorello cannot print: its printing module could not be loaded (%1).")
                .arg(module.errorString()));
        return nullptr;
    }
    m_service.reset(create());
    return m_service.get();
}

std::unique_ptr<PageSurface> PrintModule::openPrintDialog()
{
    PrintService* real = service();
    return real ? real->openPrintDialog() : nullptr;
}

std::unique_ptr<PageSurface> PrintModule::openPrintDialogFor(const QPageLayout& pageSetUp)
{
    PrintService* real = service();
    return real ? real->openPrintDialogFor(pageSetUp) : nullptr;
}

bool PrintModule::showPageSetUp(QPageLayout& pageSetUp)
{
    PrintService* real = service();
    return real && real->showPageSetUp(pageSetUp);
}

std::unique_ptr<PrintProgress> PrintModule::openProgress()
{
    return std::make_unique<QtPrintProgress>();
}

/*
 * Forwards print requests to a service made by a function resolved from a separately loaded
 * module. The service is created on the first request and kept for this object's life; while
 * loading fails, every request tells the user and does nothing. Progress comes from a local
 * QtPrintProgress, without the module.
 */
#include "platform/PrintModule.h"

#include "platform/MessageBoxes.h"
#include "platform/ModuleFile.h"
#include "platform/Platform.h"
#include "platform/QtPrintProgress.h"

namespace {

// One module file is shared by every PrintModule, so setModulePath applies to all of them.
ModuleFile& printModule()
{
    static ModuleFile file(VORELLO_PRINT_MODULE_FROM_PROGRAM);
    return file;
}

using CreatePrintService = PrintService* (*)();

} // namespace

PrintModule::PrintModule() = default;

PrintModule::~PrintModule() = default;

void PrintModule::setModulePath(const QString& path)
{
    printModule().setPath(path);
}

PrintService* PrintModule::service()
{
    if (m_service)
        return m_service.get();
    // Never unloaded: the pages it makes may outlive this object.
    QString problem;
    const auto create = reinterpret_cast<CreatePrintService>(
        printModule().resolve("vorello_create_print_service", problem));
    if (!create) {
        Platform::messageBoxes().message(
            QStringLiteral("Vorello cannot print: its printing module could not be loaded (%1).")
                .arg(problem));
        return nullptr;
    }
    // The created service is owned here and deleted with this object.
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

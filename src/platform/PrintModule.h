#pragma once

#include "platform/PrintService.h"

#include <QString>

// The real printing, from a module of its own loaded on the first print or page set-up, so that
// Qt's print support costs nothing at start-up. The progress of a long print is shown from here.
class PrintModule : public PrintService
{
public:
    PrintModule();
    ~PrintModule() override;

    std::unique_ptr<PageSurface> openPrintDialog() override;
    std::unique_ptr<PageSurface> openPrintDialogFor(const QPageLayout& pageSetUp) override;
    bool showPageSetUp(QPageLayout& pageSetUp) override;
    std::unique_ptr<PrintProgress> openProgress() override;

    // Where the module is looked for: beside the program as installed, unless a test sets
    // another place (empty restores it).
    static void setModulePath(const QString& path);

private:
    // The module's print service; nothing, after telling the user, when it cannot be loaded.
    PrintService* service();

    std::unique_ptr<PrintService> m_service;
};

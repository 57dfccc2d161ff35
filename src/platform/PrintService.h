#pragma once

#include "platform/PageSurface.h"
#include "platform/PrintProgress.h"

#include <QPageLayout>
#include <memory>

// The system's print dialog.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // Shows the print dialog; returns the surface to print on, or nothing when cancelled.
    // The pages go to the printer when the surface is destroyed.
    virtual std::unique_ptr<PageSurface> openPrintDialog() = 0;
    // The print dialog starting from a page set-up the user chose before.
    virtual std::unique_ptr<PageSurface> openPrintDialogFor(const QPageLayout& pageSetUp)
    {
        Q_UNUSED(pageSetUp);
        return openPrintDialog();
    }
    // The page set-up dialog, starting from pageSetUp (the default page when it is not valid).
    // True, with pageSetUp changed, when the user accepted it.
    virtual bool showPageSetUp(QPageLayout& pageSetUp)
    {
        Q_UNUSED(pageSetUp);
        return false;
    }
    // What shows a long job's progress with a Cancel button; nothing when no one is told.
    virtual std::unique_ptr<PrintProgress> openProgress() { return nullptr; }
};

/*
 * Builds a high-resolution QPrinter and applies a saved page layout when it is valid. Unless a PDF
 * output file is set, the user confirms the print dialog; the printer is then handed to a new
 * QtPageSurface. Page set-up runs its dialog on a throwaway printer and copies the layout back
 * only when the user accepts.
 */
#include "platform/QtPrintService.h"

#include "platform/QtPageSurface.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<PageSurface> QtPrintService::openPrintDialog()
{
    return print(nullptr);
}

std::unique_ptr<PageSurface> QtPrintService::openPrintDialogFor(const QPageLayout& pageSetUp)
{
    return print(&pageSetUp);
}

bool QtPrintService::showPageSetUp(QPageLayout& pageSetUp)
{
    QPrinter printer(QPrinter::HighResolution);
    // An invalid layout leaves the printer's own defaults in the dialog.
    if (pageSetUp.isValid())
        printer.setPageLayout(pageSetUp);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pageSetUp = printer.pageLayout();
    return true;
}

std::unique_ptr<PageSurface> QtPrintService::print(const QPageLayout* pageSetUp)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The PDF format and file name are set before the layout, and their presence is also what
    // skips the dialog below.
    if (!m_pdfOutputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdfOutputFile);
    }
    if (pageSetUp && pageSetUp->isValid())
        printer->setPageLayout(*pageSetUp);
    if (m_pdfOutputFile.isEmpty()) {
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
    }
    auto surface = std::make_unique<QtPageSurface>(std::move(printer));
    // No surface is returned when the painter could not start on the printer.
    if (!surface->isActive())
        return nullptr;
    return surface;
}

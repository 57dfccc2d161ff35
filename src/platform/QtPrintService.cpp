#include "platform/QtPrintService.h"

#include "platform/QtPageSurface.h"
#include "platform/QtPrintProgress.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<PageSurface> QtPrintService::openPrintDialog()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_pdfOutputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdfOutputFile);
    } else {
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
    }
    auto surface = std::make_unique<QtPageSurface>(std::move(printer));
    if (!surface->isActive())
        return nullptr;
    return surface;
}

std::unique_ptr<PrintProgress> QtPrintService::openProgress()
{
    return std::make_unique<QtPrintProgress>();
}

#pragma once

#include "platform/PrintService.h"

#include <QString>

// The real print dialog. With an output file set it skips the dialog and prints to that PDF
// file, which is how the printing is exercised without a printer. The program reaches it
// through the printing module (PrintModule).
class QtPrintService : public PrintService
{
public:
    QtPrintService() = default;
    explicit QtPrintService(const QString& pdfOutputFile)
        : m_pdfOutputFile(pdfOutputFile)
    {
    }

    std::unique_ptr<PageSurface> openPrintDialog() override;
    std::unique_ptr<PageSurface> openPrintDialogFor(const QPageLayout& pageSetUp) override;
    bool showPageSetUp(QPageLayout& pageSetUp) override;

private:
    std::unique_ptr<PageSurface> print(const QPageLayout* pageSetUp);

    QString m_pdfOutputFile;
};

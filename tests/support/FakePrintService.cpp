/*
 * Fakes the print, page set-up and progress dialogs. When set to cancel, a print dialog returns no
 * surface. Otherwise it returns a recording surface that writes into a fresh record, which the
 * service also keeps for the test to read afterwards.
 */
#include "FakePrintService.h"

std::unique_ptr<PageSurface> FakePrintService::openPrintDialog()
{
    ++m_dialogsShown;
    // Cleared first so that a plain print dialog reports an invalid layout; openPrintDialogFor
    // overwrites it afterwards, even when that dialog was cancelled.
    m_lastPageSetUp = QPageLayout();
    if (m_cancel)
        return nullptr;
    m_lastJob = std::make_shared<RecordingPageSurface::Record>();
    return std::make_unique<RecordingPageSurface>(m_lastJob, m_lineHeight);
}

std::unique_ptr<PageSurface> FakePrintService::openPrintDialogFor(const QPageLayout& pageSetUp)
{
    std::unique_ptr<PageSurface> surface = openPrintDialog();
    m_lastPageSetUp = pageSetUp;
    return surface;
}

bool FakePrintService::showPageSetUp(QPageLayout& pageSetUp)
{
    ++m_pageSetUpsShown;
    if (!m_pageSetUpAnswer)
        return false;
    pageSetUp = *m_pageSetUpAnswer;
    return true;
}

std::unique_ptr<PrintProgress> FakePrintService::openProgress()
{
    class Progress : public PrintProgress
    {
    public:
        explicit Progress(FakePrintService& service)
            : m_service(service)
        {
        }
        bool pagePrinted(int pagesDone, int pageCount) override
        {
            m_service.m_progressReports.append(QStringLiteral("%1/%2").arg(pagesDone).arg(pageCount));
            // With cancelAtPage 3, the reports 1/5 and 2/5 answer true and 3/5 answers false,
            // which is the cancel.
            return m_service.m_cancelAtPage == 0 || pagesDone < m_service.m_cancelAtPage;
        }

    private:
        // Held by reference, so the progress must not outlive the service.
        FakePrintService& m_service;
    };
    return std::make_unique<Progress>(*this);
}

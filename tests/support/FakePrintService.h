#pragma once

#include "RecordingPageSurface.h"
#include "platform/PrintService.h"

#include <optional>
#include <QStringList>

// A print dialog that is either cancelled or hands out a recording page surface.
class FakePrintService : public PrintService
{
public:
    std::unique_ptr<PageSurface> openPrintDialog() override;
    std::unique_ptr<PageSurface> openPrintDialogFor(const QPageLayout& pageSetUp) override;
    // Answers the page set-up dialog with the layout queued, or cancels it when none is.
    bool showPageSetUp(QPageLayout& pageSetUp) override;
    void setPageSetUpAnswer(std::optional<QPageLayout> answer) { m_pageSetUpAnswer = std::move(answer); }
    // The page set-up the last print dialog started from; invalid when it started from none.
    QPageLayout lastPageSetUp() const { return m_lastPageSetUp; }
    int pageSetUpsShown() const { return m_pageSetUpsShown; }
    std::unique_ptr<PrintProgress> openProgress() override;

    void setCancel(bool cancel) { m_cancel = cancel; }
    void setLineHeight(double height) { m_lineHeight = height; }
    int dialogsShown() const { return m_dialogsShown; }
    // The record of the last print job, or nullptr when nothing was printed.
    std::shared_ptr<RecordingPageSurface::Record> lastJob() const { return m_lastJob; }
    // The user presses Cancel of the progress dialog while this page is printed (0: never).
    void setCancelAtPage(int page) { m_cancelAtPage = page; }
    // Every finished page reported to the progress, as "done/count".
    const QStringList& progressReports() const { return m_progressReports; }

private:
    bool m_cancel = false;
    double m_lineHeight = 15.0;
    int m_dialogsShown = 0;
    std::shared_ptr<RecordingPageSurface::Record> m_lastJob;
    std::optional<QPageLayout> m_pageSetUpAnswer;
    QPageLayout m_lastPageSetUp;
    int m_pageSetUpsShown = 0;
    int m_cancelAtPage = 0;
    QStringList m_progressReports;
};

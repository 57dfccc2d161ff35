#include "FakePrintService.h"

std::unique_ptr<PageSurface> FakePrintService::openPrintDialog()
{
    ++m_dialogsShown;
    if (m_cancel)
        return nullptr;
    m_lastJob = std::make_shared<RecordingPageSurface::Record>();
    return std::make_unique<RecordingPageSurface>(m_lastJob, m_lineHeight);
}

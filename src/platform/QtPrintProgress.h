#pragma once

#include "platform/PrintProgress.h"

#include <memory>

class QProgressDialog;

// Qt's progress dialog with Cancel, shown once a job is known to be longer than a few pages
// and updated after every page. It is modal to the window in front, so that the list being
// printed cannot change while its pages are drawn.
class QtPrintProgress : public PrintProgress
{
public:
    // Jobs of up to this many pages are over before a dialog could help.
    static constexpr int FewPages = 3;

    QtPrintProgress();
    ~QtPrintProgress() override;

    bool pagePrinted(int pagesDone, int pageCount) override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

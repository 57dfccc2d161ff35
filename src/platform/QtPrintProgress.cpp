/*
 * Reports print progress page by page. A window-modal progress dialog is created on the first
 * report of a job longer than FewPages pages, and false is returned once Cancel has been pressed.
 */
#include "platform/QtPrintProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

QtPrintProgress::QtPrintProgress() = default;

QtPrintProgress::~QtPrintProgress() = default;

bool QtPrintProgress::pagePrinted(int pagesDone, int pageCount)
{
    if (pageCount <= FewPages)
        return true;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(
            QString(), QStringLiteral("Cancel"), 0, pageCount, QApplication::activeWindow());
        m_dialog->setObjectName(QStringLiteral("PrintProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Vorello"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        // Reaching the maximum neither hides nor resets the dialog, so wasCanceled can still be
        // read after the last page.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    // pagesDone + 1 is the page now printing, capped at pageCount: after 10 of 10 pages the label
    // still reads 10 of 10.
    m_dialog->setLabelText(
        QStringLiteral("Printing page %1 of %2").arg(std::min(pagesDone + 1, pageCount)).arg(pageCount));
    // Processes the events of the modal dialog: a press of Cancel is seen here.
    m_dialog->setValue(pagesDone);
    return !m_dialog->wasCanceled();
}

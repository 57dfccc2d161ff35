/*
 * Drives QtPrintProgress with page numbers and checks the dialog it puts up by scanning the
 * application's top-level widgets. A job of FewPages pages or fewer shows none. A longer one shows
 * a modal dialog that counts pages, and its Cancel makes the next pagePrinted return false.
 * Destroying the QtPrintProgress takes the dialog away.
 */
#include "platform/QtPrintProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

// The real progress dialog of a print job: shown for a long job only, one step per page, and
// its Cancel button ends the job.
class TestPrintProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fewPagesShowNothing();
    void longJobShowsEveryPageAndCancels();
};

// Returns the first visible QProgressDialog among the top-level widgets, or null; a dialog that
// exists but is hidden counts as none.
static QProgressDialog* visibleProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void TestPrintProgress::fewPagesShowNothing()
{
    QtPrintProgress progress;
    // pagePrinted returns true while the job may go on, so each page of a FewPages-page job must
    // keep it going without a dialog appearing.
    for (int page = 1; page <= QtPrintProgress::FewPages; ++page)
        QVERIFY(progress.pagePrinted(page, QtPrintProgress::FewPages));
    QVERIFY(!visibleProgressDialog());
}

void TestPrintProgress::longJobShowsEveryPageAndCancels()
{
    {
        QtPrintProgress progress;
        // After page 1 of 10 the value is 1 while the label names page 2, the page printed next.
        QVERIFY(progress.pagePrinted(1, 10));
        QProgressDialog* dialog = visibleProgressDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->maximum(), 10);
        QCOMPARE(dialog->value(), 1);
        QCOMPARE(dialog->labelText(), QString("Printing page 2 of 10"));
        QVERIFY(progress.pagePrinted(2, 10));
        QCOMPARE(dialog->value(), 2);

        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel"));
        // A click on the dialog's only expected button is enough for the next pagePrinted to
        // report false.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!progress.pagePrinted(3, 10));
    }
    // The dialog goes with the job.
    QVERIFY(!visibleProgressDialog());
}

QTEST_MAIN(TestPrintProgress)
#include "tst_printprogress.moc"

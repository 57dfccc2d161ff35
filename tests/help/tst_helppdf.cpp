/*
 * Prints the help for real through QtPrintService into a PDF file and reads it back with
 * pdftotext; the test is skipped when that tool cannot be found. The App lives in its own scope so
 * it and its windows are gone before the file is checked. The text is searched, with whitespace
 * simplified, for key phrases and for the first page's footer. It is then split on form feeds so
 * the last page's footer can be checked for the page count.
 */
#include "TestEnvironment.h"
#include "app/App.h"
#include "help/Help.h"
#include "platform/Platform.h"
#include "platform/PrintStamp.h"
#include "platform/QtPrintService.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// A real print of the help into a PDF file, read back as text.
class TestHelpPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpPrintsToPdf();
};

void TestHelpPdf::helpPrintsToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");

    TestEnvironment env;
    const QString pdfPath = env.filePath("help.pdf");
    {
        App app;
        app.setQuitHandler([] {});
        Platform::setPrintService(std::make_unique<QtPrintService>(pdfPath));
        QVERIFY(app.dispatchMenuCommand("FilePrintHelp"));
        QTRY_VERIFY(!app.windows().existing<Help>());
    }
    QVERIFY(QFileInfo(pdfPath).size() > 0);

    QProcess process;
    // The "-" argument makes pdftotext write the text to standard output, which is read below.
    process.start(pdftotext, { pdfPath, "-" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const QString flowing = text.simplified();
    // The footer phrase joins "page 1" and the stamp with a single space, which holds only on the
    // simplified text.
    for (const QString& phrase : { QString("This version of Vorello"), QString("press Alt+R"),
             QString("\"Prepare Shopping List\""), QString("page 1 ") + printStamp(env.clock().now()) })
        QVERIFY2(flowing.contains(phrase), qPrintable(phrase + "\n" + text));
    // pdftotext ends each page with a form feed, so the pieces are the pages. The last one's
    // footer must carry the number of pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(!pages.isEmpty());
    QVERIFY2(pages.last().contains(QString("page %1").arg(pages.size())), qPrintable(text));
}

QTEST_MAIN(TestHelpPdf)
#include "tst_helppdf.moc"

/*
 * Checks that Qt's print support library is mapped into the process only when a print dialog is
 * first opened. It also checks that a printing module which cannot be loaded is reported through
 * the message boxes. init installs fresh FakeMessageBoxes for each test, whose texts show what the
 * user was told. cleanup resets the module path so a test that points it at a missing file does
 * not affect the next. printSupportLoaded reads /proc/self/maps to see whether the library is
 * mapped.
 */
#include "FakeMessageBoxes.h"
#include "platform/Platform.h"
#include "platform/PrintModule.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The program reaches Qt's print support only through the printing module, loaded on the first
// print: until then it is not in the process; a module that cannot be loaded is told, not hidden.
class TestPrintModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { PrintModule::setModulePath({}); }
    void loadedOnTheFirstPrint();
    void missingModuleIsTold();

private:
    static bool printSupportLoaded();
    FakeMessageBoxes* m_messages = nullptr;
};

void TestPrintModule::init()
{
    auto messages = std::make_unique<FakeMessageBoxes>();
    // Platform takes ownership; the raw pointer is kept only to read the shown texts during the
    // test.
    m_messages = messages.get();
    Platform::setMessageBoxes(std::move(messages));
}

bool TestPrintModule::printSupportLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // A substring match on the library name finds it in any mapped file path.
    return maps.readAll().contains("libQt6PrintSupport");
}

void TestPrintModule::loadedOnTheFirstPrint()
{
    // Qt runs test slots in declaration order, so this check runs before any print in this
    // process.
    QVERIFY(!printSupportLoaded());
    PrintModule printing;
    QVERIFY(!printSupportLoaded());
    QVERIFY(printing.openProgress());
    QVERIFY(!printSupportLoaded());

    // The real print dialog comes up; it is cancelled.
    bool dialogSeen = false;
    // openPrintDialog blocks in its own event loop, so the lambda polls every 20 ms until a modal
    // dialog is active and then rejects it; it captures itself by reference to schedule the next
    // poll.
    std::function<void()> cancel = [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dialog->reject();
        } else {
            QTimer::singleShot(20, this, cancel);
        }
    };
    QTimer::singleShot(0, this, cancel);
    // A cancelled dialog gives false, and no message box may be shown for it.
    QVERIFY(!printing.openPrintDialog());
    QVERIFY(dialogSeen);
    QVERIFY(printSupportLoaded());
    QVERIFY(m_messages->texts().isEmpty());
}

void TestPrintModule::missingModuleIsTold()
{
    QTemporaryDir folder;
    // The temporary folder is empty, so the module file does not exist and loading must fail.
    PrintModule::setModulePath(folder.filePath(QStringLiteral("libvorello_print.so")));
    PrintModule printing;
    QPageLayout pageSetUp;
    QVERIFY(!printing.showPageSetUp(pageSetUp));
    QVERIFY(!printing.openPrintDialog());
    // Each of the two calls reports the failure once, giving exactly two messages.
    QCOMPARE(m_messages->texts().size(), 2);
    QVERIFY2(m_messages->texts().first().startsWith(
                 "Vorello cannot print: its printing module could not be loaded ("),
        qPrintable(m_messages->texts().first()));
}

QTEST_MAIN(TestPrintModule)
#include "tst_printmodule.moc"

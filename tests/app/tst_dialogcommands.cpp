#include "AppFixture.h"
#include "help/AboutBox.h"
#include "help/Help.h"
#include "update/UpdateCheckSettings.h"
#include "update/selfTest.h"
#include "update/updateWindow.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

// "About...", "Self Test" and "Update" show no menu bar; the application's commands still work
// while one of them is in front: by their shortcuts and from the dialog's context menu.
// (Quit's shortcut is the platform's own; the offscreen platform has none.)
class TestDialogCommands : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void commandsWorkWithTheDialogInFront_data();
    void commandsWorkWithTheDialogInFront();

private:
    // Opens the dialog named by its title as the user does and waits until it is in front.
    QWidget* openDialog(const QString& title);

    // Takes the update check's request and never answers, so that "Update" stays open.
    QTcpServer m_quietServer;
    int m_quitRequests = 0;
};

void TestDialogCommands::init()
{
    setUpApp();
    m_quitRequests = 0;
    m_app->setQuitHandler([this] { ++m_quitRequests; });
    QVERIFY(m_quietServer.isListening() || m_quietServer.listen(QHostAddress::LocalHost));
    UpdateCheckSettings& settings = UpdateCheckSettings::current();
    settings.address
        = QUrl(QString("http://127.0.0.1:%1/Updates/vorello.xml").arg(m_quietServer.serverPort()));
    settings.timeLimitMs = 60000;
}

void TestDialogCommands::cleanup()
{
    tearDownApp();
}

QWidget* TestDialogCommands::openDialog(const QString& title)
{
    QWidget* dialog = nullptr;
    if (title == "About...") {
        m_app->dispatchMenuCommand("HelpAbout");
        dialog = m_app->windows().existing<AboutBox>();
    } else {
        m_app->dispatchMenuCommand("CheckforUpdateCheckNow");
        dialog = m_app->windows().existing<selfTest>();
        if (dialog && title == "Update") {
            QTest::mouseClick(dialog->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
            dialog = m_app->windows().existing<updateWindow>();
        }
    }
    if (!dialog || dialog->windowTitle() != title || !QTest::qWaitForWindowActive(dialog))
        return nullptr;
    return dialog;
}

void TestDialogCommands::commandsWorkWithTheDialogInFront_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("About...") << "About...";
    QTest::newRow("Self Test") << "Self Test";
    QTest::newRow("Update") << "Update";
}

void TestDialogCommands::commandsWorkWithTheDialogInFront()
{
    QFETCH(QString, title);
    QPointer<QWidget> dialog = openDialog(title);
    QVERIFY(dialog);
    QVERIFY(!dialog->findChild<QMenuBar*>());

    // Print Help by its shortcut: the application's print command prints the help text.
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_env->printer().dialogsShown(), 1);
    QVERIFY(m_env->printer().lastJob());
    QVERIFY(!m_env->printer().lastJob()->texts.isEmpty());
    QTRY_VERIFY(!m_app->windows().existing<Help>());
    QVERIFY(dialog);

    // The commands of the application's menu bar but the editing ones, menu by menu.
    QCOMPARE(dialog->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList offered;
    for (const QAction* action : dialog->actions())
        offered << (action->isSeparator() ? QString("-") : action->text());
    QCOMPARE(offered, (QStringList { "Print Help", "&Quit", "-", "Check Now", "-", "Show", "About..." }));

    auto choose = [&dialog](const char* name) {
        QAction* action = dialog ? dialog->findChild<QAction*>(name) : nullptr;
        if (action)
            action->trigger();
        return action != nullptr;
    };
    QVERIFY(choose("HelpShow"));
    Help* help = m_app->windows().existing<Help>();
    QVERIFY(help && help->isVisible());
    QVERIFY(choose("HelpAbout"));
    QVERIFY(m_app->windows().existing<AboutBox>() && m_app->windows().existing<AboutBox>()->isVisible());
    QVERIFY(choose("CheckforUpdateCheckNow"));
    QVERIFY(m_app->windows().existing<selfTest>() && m_app->windows().existing<selfTest>()->isVisible());
    QCOMPARE(m_app->windows().existing<Help>(), help);

    // Quit (its shortcut is the platform's) closes every window, the dialog included.
    QVERIFY(choose("FileQuit"));
    QCOMPARE(m_quitRequests, 1);
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(TestDialogCommands)
#include "tst_dialogcommands.moc"

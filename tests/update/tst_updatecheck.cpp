/*
 * Tests the update check end to end, against servers started on the loopback address. Each test
 * points UpdateCheckSettings at its server, dispatches the "CheckforUpdateCheckNow" menu command,
 * clicks "Check for Updates" in the selfTest window and waits until the updateWindow is destroyed.
 * Results are read from the fixture's fake message boxes (notices, beeps, question dialogs) and
 * from the URLs the fake desktop was asked to open. A choice queued before the check answers the
 * new-version question in advance. init and cleanup run around every test, so a time limit,
 * address or module path changed in one test does not reach the next.
 */
#include "AppFixture.h"
#include "BrokenHttpAnswers.h"
#include "LocalHttpServer.h"
#include "TestCertificate.h"
#include "net/WebFetch.h"
#include "platform/Platform.h"
#include "platform/QtMessageBoxes.h"
#include "update/AppVersion.h"
#include "update/ProductInfo.h"
#include "update/UpdateCheckSettings.h"
#include "update/UpdateClient.h"
#include "update/selfTest.h"
#include "update/updateWindow.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSslServer>
#include <QtTest>

namespace {

// The notice expected whenever the offered version counts as the running one.
const QString currentMessage = "You are using the current version. No update is available.";

// The same text serves HTTP statuses and QNetworkReply error numbers, e.g. errorMessage(404) ends
// in "(Code: 404)" and an unreadable 200 answer in "(Code: 200)".
QString errorMessage(int code)
{
    return QString("There was a communication error with the website. Please try again later. (Code: %1)")
        .arg(code);
}

// Free is written only when the argument is not null: the default QByteArray() leaves the element
// out, while a non-null empty value still writes an empty <Free></Free>.
QByteArray document(const QByteArray& version, const QByteArray& free = QByteArray(),
    const QByteArray& description = "Faster printing.")
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<Update>\n  <CurrentVersion>" + version
        + "</CurrentVersion>\n" + "  <Description>" + description + "</Description>\n";
    if (!free.isNull())
        text += "  <Free>" + free + "</Free>\n";
    return text + "</Update>\n";
}

} // namespace

// The update check from "Check Now" to its answer, against servers started here on 127.0.0.1.
// The running version is 2.1.0 throughout.
class TestUpdateCheck : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each of these, and each *_data function supplies
    // the rows its test runs with.
    void init();
    void cleanup();
    void checkNowShowsTheVersionThenChecks();
    void answers_data();
    void answers();
    void newVersionButtons_data();
    void newVersionButtons();
    void newVersionEscapeAndCloseBoxMeanCancel_data();
    void newVersionEscapeAndCloseBoxMeanCancel();
    void noAnswer_data();
    void noAnswer();
    void brokenAnswers_data();
    void brokenAnswers();
    void cancelWhileWaiting_data();
    void cancelWhileWaiting();
    void selfSignedCertificateIsNotTrusted_data();
    void selfSignedCertificateIsNotTrusted();

private:
    // "Check Now", then "Check for Updates" against the address given.
    QPointer<updateWindow> startCheck(const QString& address);
    void waitUntilClosed(const QPointer<updateWindow>& window);
};

void TestUpdateCheck::init()
{
    setUpApp();
    UpdateCheckSettings& settings = UpdateCheckSettings::current();
    // The long version is what the selfTest window shows; 2.1.0 is what every offered version is
    // compared against.
    settings.running = { 2, 1, 0, "2.1.0", "2.1.0 (test build)" };
    // Generous, so that a slow machine still answers; the tests that need the limit to run out
    // lower it.
    settings.timeLimitMs = 10000;
}

void TestUpdateCheck::cleanup()
{
    // noAnswer's "no module" row changes the network module path; resetting it keeps that from
    // reaching later tests.
    WebFetch::setModulePath({});
    tearDownApp();
}

// Returns null when no selfTest window appeared, which the callers catch with QVERIFY(window);
// PushButton1 is the "Check for Updates" button checked in checkNowShowsTheVersionThenChecks.
QPointer<updateWindow> TestUpdateCheck::startCheck(const QString& address)
{
    UpdateCheckSettings::current().address = QUrl(address);
    m_app->dispatchMenuCommand("CheckforUpdateCheckNow");
    auto* versionWindow = m_app->windows().existing<selfTest>();
    if (!versionWindow)
        return nullptr;
    QTest::mouseClick(versionWindow->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
    return m_app->windows().existing<updateWindow>();
}

void TestUpdateCheck::waitUntilClosed(const QPointer<updateWindow>& window)
{
    // The QPointer turns null once the window is destroyed; 15 s is longer than the 10 s limit set
    // in init, so a check that runs into its limit still closes in time.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 15000);
}

// Walks through both windows by hand, checking their texts, before letting the check finish.
void TestUpdateCheck::checkNowShowsTheVersionThenChecks()
{
    LocalHttpServer server;
    server.answer(200, document("2.1.0"));
    UpdateCheckSettings::current().address = QUrl(server.address());
    QVERIFY(m_app->dispatchMenuCommand("CheckforUpdateCheckNow"));
    QPointer<selfTest> versionWindow = m_app->windows().existing<selfTest>();
    QVERIFY(versionWindow && versionWindow->isVisible());
    QCOMPARE(versionWindow->windowTitle(), QString("Self Test"));
    QCOMPARE(versionWindow->findChild<QLabel*>("StaticText1")->text(), QString("Version:"));
    QCOMPARE(versionWindow->StaticText2()->text(), QString("2.1.0 (test build)"));
    auto* check = versionWindow->findChild<QPushButton*>("PushButton1");
    QCOMPARE(check->text(), QString("Check for Updates"));
    QVERIFY(check->isDefault());

    QTest::mouseClick(check, Qt::LeftButton);
    QPointer<updateWindow> window = m_app->windows().existing<updateWindow>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Update"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->StaticText1()->text(), QString("Checking for updates..."));
    // A maximum of 0 makes the QProgressBar a busy indicator without a percentage.
    QCOMPARE(window->ProgressBar1()->maximum(), 0);
    QCOMPARE(window->findChild<QPushButton*>("PushButton1")->text(), QString("Cancel"));
    // The version window goes away once the check starts; QTRY allows for its deletion coming
    // later.
    QTRY_VERIFY(versionWindow.isNull());

    waitUntilClosed(window);
    // Exactly one request reached the server, and no notice other than the current-version one was
    // shown.
    QCOMPARE(server.requestedPaths(), QStringList { "/Updates/vorello.xml" });
    QCOMPARE(m_env->messages().messages(), QStringList { currentMessage });
    QCOMPARE(m_env->messages().beeps(), 0);
}

// An empty message means no notice; an empty offer means no question is asked.
void TestUpdateCheck::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message"); // the notice shown, if any
    QTest::addColumn<QString>("offer"); // the new-version question, if any
    QTest::addColumn<QString>("explanation");

    const QString paid
        = "Version %1 is now available. (You are using version 2.1.0.) This is a paid upgrade. "
          "Would you like to automatically download the trial version (using your web browser)?";
    const QString free
        = "Version %1 is now available. (You are using version 2.1.0.) This is a free upgrade. "
          "Would you like to automatically download this update (using your web browser)?";
    QTest::newRow("same version") << 200 << document("2.1.0") << currentMessage << QString() << QString();
    QTest::newRow("missing bug number counts as 0")
        << 200 << document("2.1") << currentMessage << QString() << QString();
    QTest::newRow("fourth number ignored")
        << 200 << document("2.1.0.7") << currentMessage << QString() << QString();
    QTest::newRow("404 with a document is read")
        << 404 << document("2.1.0") << currentMessage << QString() << QString();
    // Any version that differs from 2.1.0, older ones too, leads to the question.
    QTest::newRow("older is offered too")
        << 200 << document("2.0.9") << QString() << paid.arg("2.0.9") << "Faster printing.";
    QTest::newRow("newer, Free missing")
        << 200 << document("2.2") << QString() << paid.arg("2.2") << "Faster printing.";
    QTest::newRow("Free Yes") << 200 << document("3.0", "Yes") << QString() << free.arg("3.0")
                              << "Faster printing.";
    QTest::newRow("Free yES") << 200 << document("3.0", "yES") << QString() << free.arg("3.0")
                              << "Faster printing.";
    QTest::newRow("Free No") << 200 << document("3.0", "No") << QString() << paid.arg("3.0")
                             << "Faster printing.";
    QTest::newRow("several-line description")
        << 200 << document("3.0", "Yes", "\n  New:\tcalendar\n\n  Fixes  ") << QString() << free.arg("3.0")
        << "\n  New:\tcalendar\n\n  Fixes  ";
    // 3 MB of filler after the document; the document at the start is still read.
    QTest::newRow("very large body") << 200 << document("3.0", "Yes") + QByteArray(3 * 1024 * 1024, 'x')
                                     << QString() << free.arg("3.0") << "Faster printing.";
    // With no body at all, neither a notice nor a question appears; the window just closes.
    QTest::newRow("empty body closes silently") << 200 << QByteArray() << QString() << QString() << QString();
    // Unlike the 404 row above, this body holds no CurrentVersion, so the status becomes the error
    // code.
    QTest::newRow("error page without a document") << 404 << QByteArray("<html><body>Not Found</body></html>")
                                                   << errorMessage(404) << QString() << QString();
    // An answer that names no version cannot be read, however the tag is spoiled.
    QTest::newRow("empty CurrentVersion")
        << 200 << document("", "Yes") << errorMessage(200) << QString() << QString();
    QTest::newRow("blank CurrentVersion")
        << 200 << document(" \n\t") << errorMessage(200) << QString() << QString();
    QTest::newRow("CurrentVersion never closed")
        << 200 << QByteArray("<Update>\n  <CurrentVersion>3.0\n  <Description>New</Description>\n</Update>\n")
        << errorMessage(200) << QString() << QString();
    // The length 11 is needed because the literal holds NUL bytes that would otherwise end it
    // early.
    QTest::newRow("binary body") << 200 << QByteArray("\x00\xff\xfe<Current\x00", 11) << errorMessage(200)
                                 << QString() << QString();
}

void TestUpdateCheck::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(QString, offer);
    QFETCH(QString, explanation);

    LocalHttpServer server;
    server.answer(status, body);
    // Queued for every row; rows without a question never use it, and in the others it lets the
    // window close.
    m_env->messages().queueChoice(1); // "Cancel" in the new-version question
    QPointer<updateWindow> window = startCheck(server.address());
    QVERIFY(window);
    waitUntilClosed(window);

    FakeMessageBoxes& boxes = m_env->messages();
    QCOMPARE(boxes.messages(), message.isEmpty() ? QStringList() : QStringList { message });
    // Only the error notice comes with a beep; the current-version notice has none.
    QCOMPARE(boxes.beeps(), message.startsWith("There was") ? 1 : 0);
    if (offer.isEmpty()) {
        QVERIFY(boxes.dialogs().isEmpty());
        return;
    }
    QCOMPARE(boxes.dialogs().size(), 1);
    const MessageBoxes::Dialog& dialog = boxes.dialogs().constFirst();
    QCOMPARE(dialog.title, QString("New version available!"));
    QCOMPARE(dialog.text, offer);
    QCOMPARE(dialog.explanation, explanation);
    QCOMPARE(dialog.icon, MessageBoxes::Icon::Question);
    // Indexes follow this order: 0 is "Go to Website", 1 "Cancel", 2 "OK", matching the default
    // and cancel indexes checked below.
    QCOMPARE(dialog.buttons, (QStringList { "Go to Website", "Cancel", "OK" }));
    QCOMPARE(dialog.defaultButton, 2);
    QCOMPARE(dialog.cancelButton, 1);
    // Answering "Cancel" opens nothing in the browser.
    QVERIFY(m_env->desktop().openedUrls.isEmpty());
}

// button is an index into "Go to Website", "Cancel", "OK"; -1 is a choice outside the three, which
// must end like Cancel.
void TestUpdateCheck::newVersionButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opensWebSite");
    QTest::addColumn<bool>("windowStays");
    // With no download address known, the action button opens the web site as well.
    QTest::newRow("OK") << 2 << true << false;
    // "Go to Website" opens the site but leaves the update window open, so the test closes it with
    // its button.
    QTest::newRow("Go to Website") << 0 << true << true;
    QTest::newRow("Cancel") << 1 << false << false;
    QTest::newRow("dialog left otherwise") << -1 << false << false;
}

void TestUpdateCheck::newVersionButtons()
{
    QFETCH(int, button);
    QFETCH(bool, opensWebSite);
    QFETCH(bool, windowStays);

    LocalHttpServer server;
    server.answer(200, document("9.0", "Yes"));
    m_env->messages().queueChoice(button);
    QPointer<updateWindow> window = startCheck(server.address());
    QVERIFY(window);
    // The URLs are checked only after the question was asked, since opening the site follows the
    // answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_env->messages().dialogs().size(), 1, 15000);
    const QList<QUrl> expected
        = opensWebSite ? QList<QUrl> { QUrl(QString::fromUtf8(ProductInfo::webSite)) } : QList<QUrl>();
    QCOMPARE(m_env->desktop().openedUrls, expected);
    if (windowStays) {
        // A short wait gives the window time to close on its own, which the next check would
        // catch.
        QTest::qWait(50);
        QVERIFY(window && window->isVisible());
        // After the answer the busy bar is hidden and PushButton1 closes the window.
        QVERIFY(window->ProgressBar1()->isHidden());
        QTest::mouseClick(window->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
    }
    waitUntilClosed(window);
    QVERIFY(m_env->messages().messages().isEmpty());
}

namespace {

// The real question dialog, with the button each question ended with.
class RecordingQtMessageBoxes : public QtMessageBoxes
{
public:
    // Keeps a reference to the test's own list, so each recorded answer shows up there directly.
    explicit RecordingQtMessageBoxes(QList<int>& answers)
        : m_answers(answers)
    {
    }
    // Shows the real QMessageBox through the base class and records the index it returned before
    // passing it on.
    int choose(const Dialog& dialog) override
    {
        m_answers.append(QtMessageBoxes::choose(dialog));
        return m_answers.constLast();
    }

private:
    QList<int>& m_answers;
};

} // namespace

void TestUpdateCheck::newVersionEscapeAndCloseBoxMeanCancel_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Escape") << false;
    QTest::newRow("close box") << true;
}

// Real Qt message boxes replace the fake ones so that Escape and the close box go through Qt's own
// handling; the only answer recorded must be 1, i.e. Cancel.
void TestUpdateCheck::newVersionEscapeAndCloseBoxMeanCancel()
{
    QFETCH(bool, closeBox);
    LocalHttpServer server;
    server.answer(200, document("9.0", "Yes"));
    QList<int> answers;
    Platform::setMessageBoxes(std::make_unique<RecordingQtMessageBoxes>(answers));

    // Runs inside the question's own event loop: leaves the question as the user would, and
    // presses its "Cancel" after a while if it is still open, so that the test always ends.
    bool stayedOpen = false;
    // The question runs its own event loop and blocks the test, so a timer polling every 20 ms is
    // how the test reaches it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal windows, such as the application-modal update window, are passed over by
        // their title.
        if (!question || question->windowTitle() != "New version available!")
            return;
        poll.stop();
        if (closeBox)
            question->close();
        else
            QTest::keyClick(question, Qt::Key_Escape);
        // If the question is still there after a second, the fallback clicks "Cancel" and sets
        // stayedOpen, so a question that ignored Escape fails the check instead of hanging the
        // test; the QPointer drops the fallback when the question is already gone.
        QTimer::singleShot(1000, this, [&stayedOpen, question = QPointer<QMessageBox>(question)] {
            if (!question)
                return;
            stayedOpen = true;
            for (QAbstractButton* button : question->buttons())
                if (button->text() == "Cancel")
                    button->click();
        });
    });
    poll.start(20);

    QPointer<updateWindow> window = startCheck(server.address());
    QVERIFY(window);
    waitUntilClosed(window);
    QVERIFY2(!stayedOpen, closeBox ? "the close box did not close the question" : "Escape did nothing");
    QCOMPARE(answers, QList<int> { 1 });
    QVERIFY(m_env->desktop().openedUrls.isEmpty());
}

// requests is how many requests the first server saw, e.g. six for endless redirects before the
// client gave up with TooManyRedirectsError.
void TestUpdateCheck::noAnswer_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("requests");
    QTest::newRow("refused") << "refused" << int(QNetworkReply::ConnectionRefusedError) << 0;
    QTest::newRow("silent server, time limit") << "silent" << int(QNetworkReply::TimeoutError) << 1;
    QTest::newRow("endless redirects") << "redirects" << int(QNetworkReply::TooManyRedirectsError) << 6;
    QTest::newRow("redirect to an unknown scheme")
        << "redirect to ftp" << int(QNetworkReply::ProtocolUnknownError) << 1;
    QTest::newRow("refused after a redirect")
        << "redirect to refused" << int(QNetworkReply::ConnectionRefusedError) << 1;
    // The network part is a module of its own; without it the check fails like any other.
    QTest::newRow("network module missing") << "no module" << UpdateClient::moduleMissingError << 0;
}

void TestUpdateCheck::noAnswer()
{
    QFETCH(QString, situation);
    QFETCH(int, code);
    QFETCH(int, requests);

    LocalHttpServer server;
    // The address is taken before the "refused" row closes the server, so the check goes to a port
    // where nobody listens.
    QString address = server.address();
    if (situation == "refused")
        server.close(); // nobody listens on the port any more
    else if (situation == "silent")
        server.stayQuiet();
    else if (situation == "no module")
        WebFetch::setModulePath(QDir(m_env->dataPath()).filePath("libvorello_network.so"));
    else if (situation == "redirect to ftp")
        server.redirectTo("ftp://127.0.0.1:9/Updates/vorello.xml");
    else if (situation == "redirect to refused") {
        // gone is destroyed at the end of this block, so the redirect leads to a closed port and
        // the first server sees one request.
        LocalHttpServer gone;
        server.redirectTo(gone.address());
    } else
        server.redirectToItself();
    // Short enough for the silent server to run into the limit quickly; it applies to every row.
    UpdateCheckSettings::current().timeLimitMs = 500;

    QPointer<updateWindow> window = startCheck(address);
    QVERIFY(window);
    waitUntilClosed(window);
    QCOMPARE(m_env->messages().messages(), QStringList { errorMessage(code) });
    QCOMPARE(m_env->messages().beeps(), 1);
    QCOMPARE(server.requestedPaths().size(), requests);
}

void TestUpdateCheck::brokenAnswers_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("message");
    // A document followed by more than the check reads is read as far as it goes; one that
    // broke off is no document, though the part that came may look whole.
    const QMap<int, QString> messages {
        { BrokenHttpAnswers::Answer::BrokenOff, errorMessage(QNetworkReply::RemoteHostClosedError) },
        { BrokenHttpAnswers::Answer::Undecodable, errorMessage(QNetworkReply::UnknownContentError) },
        { BrokenHttpAnswers::Answer::TooLarge, currentMessage },
    };
    // Each broken answer gets the notice for its outcome; TooLarge reads as current because the
    // whole document comes before the excess.
    for (const BrokenHttpAnswers::Answer& answer : BrokenHttpAnswers::all(document("2.1.0"), "text/xml"))
        QTest::newRow(answer.name) << answer.raw << messages.value(answer.outcome);
}

void TestUpdateCheck::brokenAnswers()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, message);
    LocalHttpServer server;
    server.answerRaw(raw);
    QPointer<updateWindow> window = startCheck(server.address());
    QVERIFY(window);
    waitUntilClosed(window);
    QCOMPARE(m_env->messages().messages(), QStringList { message });
}

void TestUpdateCheck::cancelWhileWaiting_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

// The server never answers, and the test waits until the request has arrived so that the cancel
// hits a running request.
void TestUpdateCheck::cancelWhileWaiting()
{
    QFETCH(QString, how);
    LocalHttpServer server;
    server.stayQuiet();
    // Long enough that a loaded machine still cancels before the limit, short enough to wait out.
    UpdateCheckSettings::current().timeLimitMs = 1000;
    QPointer<updateWindow> window = startCheck(server.address());
    QVERIFY(window);
    QTRY_COMPARE(server.requestedPaths().size(), 1);
    if (how == "Escape")
        QTest::keyClick(window, Qt::Key_Escape);
    else if (how == "close box")
        window->close();
    else
        QTest::mouseClick(window->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
    waitUntilClosed(window);
    // Nothing comes of the request afterwards, not even when its time limit would have run out.
    QTest::qWait(1100);
    QVERIFY(m_env->messages().texts().isEmpty());
    QCOMPARE(m_env->messages().beeps(), 0);
}

void TestUpdateCheck::selfSignedCertificateIsNotTrusted_data()
{
    QTest::addColumn<bool>("redirected");
    QTest::newRow("https address") << false;
    // The failure comes after an answer (the redirect) that has an HTTP status of its own.
    QTest::newRow("http address redirected to https") << true;
}

void TestUpdateCheck::selfSignedCertificateIsNotTrusted()
{
    QFETCH(bool, redirected);
    // Fails rather than skips, so a build without a TLS backend does not pass unnoticed.
    if (!QSslSocket::supportsSsl())
        QFAIL("Qt has no TLS backend");
    QSslConfiguration tls;
    QString error;
    QVERIFY2(TestCertificate::make(tls, error), qPrintable(error));
    QSslServer server;
    server.setSslConfiguration(tls);
    int handshakes = 0;
    // Counting handshakes shows that the client reached the TLS server instead of failing before
    // connecting.
    connect(&server, &QSslServer::startedEncryptionHandshake, this, [&handshakes] { ++handshakes; });
    QVERIFY(server.listen(QHostAddress::LocalHost));

    const QString secureAddress
        = QString("https://127.0.0.1:%1/Updates/vorello.xml").arg(server.serverPort());
    LocalHttpServer plain;
    plain.redirectTo(secureAddress);

    QPointer<updateWindow> window = startCheck(redirected ? plain.address() : secureAddress);
    QVERIFY(window);
    waitUntilClosed(window);
    QVERIFY(handshakes >= 1);
    // The plain server sees a request only in the redirected row.
    QCOMPARE(plain.requestedPaths().size(), redirected ? 1 : 0);
    QCOMPARE(
        m_env->messages().messages(), QStringList { errorMessage(QNetworkReply::SslHandshakeFailedError) });
    QCOMPARE(m_env->messages().beeps(), 1);
    // The failed check asks no new-version question.
    QVERIFY(m_env->messages().dialogs().isEmpty());
}

// QTEST_MAIN creates the application object and runs every slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"

// File > "Import from Web Page...", and links dropped on the catalogue: from an address to the
// preview and what its Import writes, against servers started here on 127.0.0.1.
#include "AppFixture.h"
#include "LocalWebServer.h"
#include "TestCertificate.h"
#include "TestConfig.h"
#include "catalogue/MenuChoices.h"
#include "import/ImportPreview.h"
#include "import/WebPageClient.h"
#include "import/WebPageDialog.h"
#include "import/WebPageImport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSslCertificate>
#include <QtTest>

namespace {

// Reads a file from the VORELLO_IMPORT_FIXTURES directory. qFatal ends the whole run when a
// fixture is missing, rather than failing one row.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

// Only a visible ImportPreview counts, so a hidden one from an earlier step is skipped. Returns
// nullptr when none is shown.
ImportPreview* shownPreview()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<ImportPreview*>(window); preview && preview->isVisible())
            return preview;
    }
    return nullptr;
}

QProgressDialog* shownProgress()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        // Only the progress dialog named "WebPageProgress" counts, so no other progress dialog can
        // be taken for the fetch.
        if (progress && progress->isVisible() && progress->objectName() == "WebPageProgress")
            return progress;
    }
    return nullptr;
}

// Names in the order of the preview's plan, which tests compare with the expected order.
QStringList recipeNames(const ImportPreview* preview)
{
    QStringList names;
    for (const ImportPlan::Recipe& recipe : preview->plan().recipes)
        names << recipe.name;
    return names;
}

} // namespace

class TestWebPageImport : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typedAddressBecomesItemRowAndNote();
    void pagesOpenThePreview_data();
    void pagesOpenThePreview();
    void failuresAreToldAndChangeNothing_data();
    void failuresAreToldAndChangeNothing();
    void cancelWhileWaiting_data();
    void cancelWhileWaiting();
    void droppedLinkOpensThePreview_data();
    void droppedLinkOpensThePreview();
    void savedPageOpensThePreview();

private:
    WebPageDialog* openDialog();
    // Types the address into the dialog and presses "Import".
    void importAddress(WebPageDialog* dialog, const QString& address);
    QMap<QString, QByteArray> folderSnapshot() const;

    // Server certificate made in initTestCase and added to the default CA list, so the app's
    // fetches accept it.
    QSslConfiguration m_tls;
    // Main catalogue window, found in init() for each test.
    MenuChoices* m_main = nullptr;
};

// Runs once. The process-wide default configuration then trusts m_tls for every app started by
// init().
void TestWebPageImport::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
    QString error;
    QVERIFY2(TestCertificate::make(m_tls, error), qPrintable(error));
    // The test's certificate is trusted as the platform's own would be.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(m_tls.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

void TestWebPageImport::init()
{
    setUpApp();
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "* Dinner", "Stew" });
    m_env->writeLines("vorello-Stew.plist", { "Stew\t2", "Dairy - Butter\t1\tTbs" });
    m_app->start();
    m_main = m_app->windows().existing<MenuChoices>();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Tests begin only once start-up is done, so menus and drops meet a settled window.
    QTRY_VERIFY(m_app->startUpDone());
    // Raises the fetch limit for every test. Timeout tests lower it to 400 ms, and cleanup() puts
    // back FetchRequest::defaultTimeLimitMs so no limit carries into the next test.
    WebPageImport::setTimeLimitMs(10000);
}

void TestWebPageImport::cleanup()
{
    WebPageImport::setTimeLimitMs(FetchRequest::defaultTimeLimitMs);
    tearDownApp();
}

WebPageDialog* TestWebPageImport::openDialog()
{
    // Returns nullptr when the entry is missing, is labelled differently, or its dialog is not
    // visible after triggering. Callers check the result with QVERIFY.
    QAction* entry = m_main->menuBar()->findChild<QAction*>("FileImportWebPage");
    if (!entry || entry->text() != "Import from Web Page...")
        return nullptr;
    entry->trigger();
    WebPageDialog* dialog = m_app->windows().existing<WebPageDialog>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void TestWebPageImport::importAddress(WebPageDialog* dialog, const QString& address)
{
    // Clearing first means the typed text is the whole address, even when the dialog kept an
    // earlier one.
    dialog->Address()->clear();
    QTest::keyClicks(dialog->Address(), address);
    QTest::mouseClick(dialog->findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
}

// Maps file names to contents for the data folder (hidden files included) and the VorelloPrep
// subfolder, so any file written, changed or removed shows up as a difference.
QMap<QString, QByteArray> TestWebPageImport::folderSnapshot() const
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(m_env->dataPath()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, m_env->readFile(name));
    for (const QString& name : QDir(m_env->filePath("VorelloPrep")).entryList(QDir::Files))
        files.insert("VorelloPrep/" + name, m_env->readFile("VorelloPrep/" + name));
    // The lock file is left out, so comparisons look only at catalogue and note files.
    files.remove("vorello.lock");
    return files;
}

void TestWebPageImport::typedAddressBecomesItemRowAndNote()
{
    LocalWebServer server(m_tls);
    server.page("/lemon-drizzle", fixture("web-one-recipe.html"));
    const QString address = server.address("/lemon-drizzle");

    WebPageDialog* dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Import from Web Page"));
    QCOMPARE(dialog->findChild<QPushButton*>("OpenSavedPage")->text(), QString("Open Saved Page..."));
    QCOMPARE(dialog->findChild<QPushButton*>("CancelButton")->text(), QString("Cancel"));
    // Import is the default button, so Enter in the address field imports.
    QVERIFY(dialog->findChild<QPushButton*>("ImportButton")->isDefault());
    importAddress(dialog, address);
    QProgressDialog* progress = shownProgress();
    QVERIFY(progress);
    QCOMPARE(progress->labelText(), QString("Fetching \u201C%1\u201D...").arg(address));
    // A maximum of 0 shows a busy indicator instead of a percentage, since the page size is
    // unknown.
    QCOMPARE(progress->maximum(), 0);

    ImportPreview* preview = nullptr;
    // The assignment inside the macro is retried until a preview shows. 15 s is longer than the 10
    // s fetch limit set in init().
    QTRY_VERIFY_WITH_TIMEOUT((preview = shownPreview()) != nullptr, 15000);
    QVERIFY(!shownProgress());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(recipeNames(preview), QStringList { "Lemon Drizzle Cake" });
    QCOMPARE(preview->plan().recipes.at(0).file, address);
    QTest::mouseClick(preview->findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
    QTRY_VERIFY(!preview->isVisible());

    // The files are written beside the window; the summary is told once they are in place.
    QTRY_VERIFY(!m_env->messages().messages().isEmpty());
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        QStringList({ "Meal Choices", "* Dinner", "Stew", "* Imported", "Lemon Drizzle Cake" }));
    const QStringList item = m_env->readLines("vorello-Lemon Drizzle Cake.plist");
    QCOMPARE(item.value(0), QString("Lemon Drizzle Cake\t8"));
    // Traced from the fixture: one title line plus seven ingredient lines.
    QCOMPARE(item.size(), 8); // the title and the seven ingredient lines
    const QString note = QString::fromUtf8(m_env->readFile("VorelloPrep/Lemon Drizzle Cake.txt"));
    QVERIFY2(note.startsWith("Heat the oven to 180C."), qPrintable(note));
    // The note keeps the address the page was fetched from.
    QVERIFY2(note.contains("Source: " + address), qPrintable(note));
}

void TestWebPageImport::pagesOpenThePreview_data()
{
    // file is the fixture served at /recipe. secure picks TLS. redirects is the number of hops
    // before it. names are the recipe names expected in the preview, in order.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("redirects");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one recipe, http")
        << "web-one-recipe.html" << false << 0 << QStringList { "Lemon Drizzle Cake" };
    QTest::newRow("@graph") << "web-graph.html" << true << 0 << QStringList { "Weeknight Chili" };
    QTest::newRow("two recipes") << "web-two-recipes.html" << true << 0
                                 << QStringList { "Pancakes", "Waffles" };
    QTest::newRow("malformed JSON in one block")
        << "web-malformed.html" << false << 0 << QStringList { "Banana Bread" };
    QTest::newRow("JSON-LD file") << "web-recipe.json" << true << 0
                                  << QStringList { "Green Salad", "Green Salad Dressing" };
    QTest::newRow("redirect chain") << "web-graph.html" << true << 3 << QStringList { "Weeknight Chili" };
}

void TestWebPageImport::pagesOpenThePreview()
{
    QFETCH(QString, file);
    QFETCH(bool, secure);
    QFETCH(int, redirects);
    QFETCH(QStringList, names);
    LocalWebServer server(secure ? m_tls : QSslConfiguration());
    server.page("/recipe", fixture(file),
        file.endsWith(".json") ? "application/ld+json" : "text/html; charset=utf-8");
    // Every hop here redirects by path alone, including the last one to /recipe.
    for (int hop = 1; hop <= redirects; ++hop)
        server.redirect(
            QString("/hop%1").arg(hop), hop == redirects ? "/recipe" : QString("/hop%1").arg(hop + 1));
    const QString address = server.address(redirects ? "/hop1" : "/recipe");

    WebPageDialog* dialog = openDialog();
    QVERIFY(dialog);
    importAddress(dialog, address);
    ImportPreview* preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = shownPreview()) != nullptr, 15000);
    QCOMPARE(recipeNames(preview), names);
    // Each recipe keeps the starting address, not /recipe, when redirects were followed.
    for (const ImportPlan::Recipe& recipe : preview->plan().recipes)
        QCOMPARE(recipe.file, address);
    // A successful page tells the user nothing; the preview is the only result.
    QVERIFY(m_env->messages().texts().isEmpty());
    // Closes the preview without importing, so nothing is written.
    preview->Cancel_Action();
}

void TestWebPageImport::failuresAreToldAndChangeNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message"); // %1: the address
    QTest::newRow("no recipe") << "no recipe"
                               << "No recipe found on this page: %1";
    QTest::newRow("redirect from https to http")
        << "to http"
        << "The page \u201C%1\u201D could not be fetched: it redirects from https to http, which is refused.";
    QTest::newRow("slow server")
        << "slow"
        << "The page \u201C%1\u201D could not be fetched: the server did not send it within "
           "0.4 seconds.";
    QTest::newRow("6 MiB page")
        << "large"
        << "The page \u201C%1\u201D could not be fetched: the page is larger than 5 MiB.";
    QTest::newRow("not found")
        << "missing"
        << "The page \u201C%1\u201D could not be fetched: the server has no such page (HTTP "
           "status 404).";
    QTest::newRow("not a web address")
        << "ftp"
        << "\u201C%1\u201D is not the address of a web page: only http and https "
           "addresses can be fetched.";
}

void TestWebPageImport::failuresAreToldAndChangeNothing()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    LocalWebServer server(m_tls);
    LocalWebServer plain;
    plain.page("/recipe", fixture("web-one-recipe.html"));
    QString address = server.address("/recipe");
    if (situation == "no recipe") {
        server.page("/recipe", fixture("web-no-recipe.html"));
    } else if (situation == "to http") {
        server.redirect("/recipe", plain.address("/recipe"));
    } else if (situation == "slow") {
        LocalWebServer::Answer quiet;
        quiet.quiet = true;
        server.answer("/recipe", quiet);
        // 400 ms gives the "0.4 seconds" in the expected message.
        WebPageImport::setTimeLimitMs(400);
    } else if (situation == "large") {
        server.page("/recipe", fixture("web-one-recipe.html") + QByteArray(6 * 1024 * 1024, ' '));
    } else if (situation == "ftp") {
        address = "ftp://127.0.0.1:9/recipe.html";
    }
    const QMap<QString, QByteArray> before = folderSnapshot();

    WebPageDialog* dialog = openDialog();
    QVERIFY(dialog);
    importAddress(dialog, address);
    // Exactly one message is expected, with the address filled in.
    QTRY_COMPARE_WITH_TIMEOUT(m_env->messages().messages(), QStringList { message.arg(address) }, 15000);
    QVERIFY(!shownProgress());
    // A short wait lets a preview that opens late still be caught.
    QTest::qWait(50);
    QVERIFY(!shownPreview());
    // The dialog stays for another address.
    QVERIFY(dialog->isVisible());
    QCOMPARE(folderSnapshot(), before);
    // The https-to-http redirect must be refused before the plain server is asked for anything.
    QVERIFY(plain.requests().isEmpty());
}

void TestWebPageImport::cancelWhileWaiting_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
}

void TestWebPageImport::cancelWhileWaiting()
{
    QFETCH(QString, how);
    LocalWebServer server;
    LocalWebServer::Answer quiet;
    quiet.quiet = true;
    server.answer("/recipe", quiet);
    // The quiet answer never replies, so only cancel or this 400 ms limit can end the request.
    WebPageImport::setTimeLimitMs(400);
    const QMap<QString, QByteArray> before = folderSnapshot();

    WebPageDialog* dialog = openDialog();
    QVERIFY(dialog);
    importAddress(dialog, server.address("/recipe"));
    QProgressDialog* progress = shownProgress();
    QVERIFY(progress);
    // Waiting until the server has the request makes the cancel interrupt a live fetch.
    QTRY_COMPARE(server.requests().size(), 1);
    if (how == "Escape")
        QTest::keyClick(progress, Qt::Key_Escape);
    else
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!shownProgress());
    // Nothing comes of the request afterwards, not even when its time limit would have run out.
    QTest::qWait(700);
    QVERIFY(m_env->messages().texts().isEmpty());
    QVERIFY(!shownPreview());
    QVERIFY(dialog->isVisible());
    QCOMPARE(folderSnapshot(), before);
}

void TestWebPageImport::droppedLinkOpensThePreview_data()
{
    // When asText is true, the address is dropped as plain text with a trailing newline; otherwise
    // it is dropped as a URL list.
    QTest::addColumn<bool>("asText");
    QTest::newRow("link") << false;
    QTest::newRow("text") << true;
}

void TestWebPageImport::droppedLinkOpensThePreview()
{
    QFETCH(bool, asText);
    LocalWebServer server(m_tls);
    server.page("/chili", fixture("web-graph.html"));
    const QString address = server.address("/chili");
    QMimeData mime;
    if (asText)
        mime.setText(address + "\n");
    else
        mime.setUrls({ QUrl(address) });
    // The drag enter has to be accepted before the drop counts. sendEvent delivers it at once, so
    // isAccepted can be checked right after.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main, &drop);
    ImportPreview* preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = shownPreview()) != nullptr, 15000);
    QCOMPARE(recipeNames(preview), QStringList { "Weeknight Chili" });
    QCOMPARE(preview->plan().recipes.at(0).file, address);
    preview->Cancel_Action();

    // Text that is no web address is not taken.
    QMimeData words;
    // ftp text is checked at drag enter, so it is refused before any drop or fetch.
    words.setText("ftp://127.0.0.1/chili.html");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestWebPageImport::savedPageOpensThePreview()
{
    m_env->writeFile("Pancakes.html", fixture("web-two-recipes.html"));
    // The file dialog is answered in advance with this path, so no dialog waits for input.
    m_env->fileDialogs().answers = QStringList { m_env->filePath("Pancakes.html") };
    WebPageDialog* dialog = openDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("OpenSavedPage"), Qt::LeftButton);
    // Checked at once with no retry, since opening a saved file involves no network wait.
    ImportPreview* preview = shownPreview();
    QVERIFY(preview);
    QCOMPARE(recipeNames(preview), QStringList({ "Pancakes", "Waffles" }));
    // The dialog closes once a saved page has opened the preview.
    QVERIFY(!dialog->isVisible());
    preview->Cancel_Action();
}

// QTEST_MAIN creates a full application here, because the tests drive windows and dialogs.
QTEST_MAIN(TestWebPageImport)
#include "tst_webpageimport.moc"

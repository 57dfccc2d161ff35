// Fetching a web page for a recipe import, against servers started here on 127.0.0.1.
#include "BrokenHttpAnswers.h"
#include "LocalWebServer.h"
#include "TestCertificate.h"
#include "import/RecipeFiles.h"
#include "import/WebPageClient.h"
#include "net/WebFetch.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A minimal HTML page whose only content is one JSON-LD Recipe block with a title and a single
// ingredient. Fetched bodies are compared byte for byte against it, and
// fetchedAndSavedPagesReadAlike expects the title "Toast" and one ingredient from it.
const QByteArray Page
    = "<html><head><script type=\"application/ld+json\">{\"@type\": \"Recipe\", "
      "\"name\": \"Toast\", \"recipeIngredient\": [\"2 slices bread\"]}</script></head></html>";

// Builds the opening of a fetch failure message. Tests match it with startsWith, so text after the
// reason still passes. The "certificate not trusted" reason ends without a full stop, which leaves
// room for details that follow it.
QString couldNotFetch(const QString& address, const QString& reason)
{
    return QStringLiteral("The page \u201C%1\u201D could not be fetched: %2").arg(address, reason);
}

} // namespace

class TestWebPageClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void fetchesPages_data();
    void fetchesPages();
    void failures_data();
    void failures();
    void brokenAnswers_data();
    void brokenAnswers();
    void noCookiesAreKeptOrSent();
    void cancelWhileWaiting();
    void fetchWaitingForTheCommandLine();
    void fetchedAndSavedPagesReadAlike();
    void typedAddresses_data();
    void typedAddresses();

private:
    // Configuration for servers whose certificate initTestCase adds to the default CA list, so
    // clients with default settings accept it.
    QSslConfiguration m_trustedTls;
    // Configuration for a server whose certificate is never added to any CA list, so the client
    // must refuse the handshake.
    QSslConfiguration m_untrustedTls;
};

// Runs once before all test functions. setDefaultConfiguration changes the process-wide default,
// so every WebPageClient made later in these tests trusts the first certificate.
void TestWebPageClient::initTestCase()
{
    // Without a TLS backend none of the https rows can run, so the whole run stops here.
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
    QString error;
    QVERIFY2(TestCertificate::make(m_trustedTls, error), qPrintable(error));
    QVERIFY2(TestCertificate::make(m_untrustedTls, error), qPrintable(error));
    // The first certificate is trusted as the platform's own would be; the second is not.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    // Only the trusted configuration's own certificate is added; m_untrustedTls stays unknown to
    // clients.
    trusting.addCaCertificate(m_trustedTls.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

// The "no module" row of failures points WebFetch at a library path that does not exist. Resetting
// it after every row keeps later rows able to load the module.
void TestWebPageClient::cleanup()
{
    WebFetch::setModulePath({});
}

// Each row gives whether the server uses TLS, how many redirect hops come before /recipe, the
// Content-Type sent (empty in the "no content type" row), and how the body is encoded (empty means
// Page is sent unchanged).
void TestWebPageClient::fetchesPages_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("redirects");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("http page") << false << 0 << QByteArray("text/html; charset=utf-8") << QByteArray();
    QTest::newRow("https page") << true << 0 << QByteArray("text/html") << QByteArray();
    QTest::newRow("JSON-LD file") << true << 0 << QByteArray("application/ld+json") << QByteArray();
    QTest::newRow("JSON file") << false << 0 << QByteArray("application/json") << QByteArray();
    QTest::newRow("plain text") << false << 0 << QByteArray("text/plain") << QByteArray();
    QTest::newRow("no content type") << false << 0 << QByteArray() << QByteArray();
    QTest::newRow("chain of two redirects") << false << 2 << QByteArray("text/html") << QByteArray();
    QTest::newRow("five redirects over https") << true << 5 << QByteArray("text/html") << QByteArray();
    QTest::newRow("gzip") << false << 0 << QByteArray("text/html") << QByteArray("gzip");
    QTest::newRow("deflate") << true << 0 << QByteArray("text/html") << QByteArray("deflate");
    QTest::newRow("deflate without its zlib wrapping")
        << false << 0 << QByteArray("text/html") << QByteArray("raw deflate");
}

void TestWebPageClient::fetchesPages()
{
    QFETCH(bool, secure);
    QFETCH(int, redirects);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, encoding);
    LocalWebServer server(secure ? m_trustedTls : QSslConfiguration());
    LocalWebServer::Answer answer;
    answer.contentType = contentType;
    answer.body = Page;
    if (!encoding.isEmpty()) {
        const QByteArray zlib = BrokenHttpAnswers::compressed(Page, false);
        answer.body = encoding == "gzip" ? BrokenHttpAnswers::compressed(Page, true)
            : encoding == "deflate"      ? zlib
                                         : zlib.mid(2, zlib.size() - 6);
        // Only the last word is sent: "gzip" stays "gzip", and both "deflate" and "raw deflate"
        // send "deflate".
        answer.headers = { "Content-Encoding: " + encoding.split(' ').last() };
    }
    server.answer("/recipe", answer);
    // With redirects = 2, /hop1 points to /hop2 and /hop2 points to the full address of /recipe.
    // Earlier hops give a bare path and the last gives an absolute address, so both Location forms
    // are followed.
    for (int hop = 1; hop <= redirects; ++hop)
        server.redirect(QString("/hop%1").arg(hop),
            hop == redirects ? server.address("/recipe") : QString("/hop%1").arg(hop + 1));
    const QUrl address(server.address(redirects ? "/hop1" : "/recipe"));

    WebPageClient client;
    QSignalSpy fetched(&client, &WebPageClient::pageFetched);
    QSignalSpy failed(&client, &WebPageClient::failed);
    client.get(address, 10000);
    QVERIFY(client.isBusy());
    QCOMPARE(fetched.size(), 0); // never from within get()
    QVERIFY(fetched.wait(15000));
    // value() is used rather than at(), so the message expression is still valid when no failure
    // was recorded.
    QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(1).toString()));
    QCOMPARE(fetched.at(0).at(0).toUrl(), address);
    QCOMPARE(fetched.at(0).at(1).toByteArray(), Page);
    QStringList chain;
    for (int hop = 1; hop <= redirects; ++hop)
        chain << QString("/hop%1").arg(hop);
    // Each hop must be requested once and in order, then /recipe. For redirects = 2 the list is
    // /hop1, /hop2, /recipe.
    QCOMPARE(server.requestedPaths(), chain << "/recipe");
    QVERIFY(!client.isBusy());
}

// situation picks the setup in failures(). reason is the expected text after the common prefix.
// requests is how many paths the main server sees: 0 where the failure comes before any HTTP
// request (closed port, refused certificate, ftp address, missing module).
void TestWebPageClient::failures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("requests");
    QTest::newRow("refused") << "refused"
                             << "the server refused the connection." << 0;
    QTest::newRow("not found") << "404"
                               << "the server has no such page (HTTP status 404)." << 1;
    QTest::newRow("server error") << "500"
                                  << "the server answered with HTTP status 500 instead of the page." << 1;
    QTest::newRow("not a page") << "image"
                                << "it is not a web page but \u201Cimage/png\u201D." << 1;
    QTest::newRow("6 MiB page") << "large"
                                << "the page is larger than 5 MiB." << 1;
    QTest::newRow("6 MiB page without a length") << "large, no length"
                                                 << "the page is larger than 5 MiB." << 1;
    // 0.4 seconds follows from the 400 ms limit passed to get() in failures().
    QTest::newRow("silent server") << "silent"
                                   << "the server did not send it within 0.4 seconds." << 1;
    QTest::newRow("server stalls in the body") << "stall"
                                               << "the server did not send it within 0.4 seconds." << 1;
    // Traced: /recipe redirects to /hop1, then hop1 through hop5 are each requested after
    // redirects 1 to 5. /hop5 pointing to /hop6 is the sixth redirect and is refused. That makes
    // six requested paths.
    QTest::newRow("endless redirects") << "redirects"
                                       << "it redirects more than 5 times." << 6;
    QTest::newRow("https redirected to http") << "https to http"
                                              << "it redirects from https to http, which is refused." << 1;
    QTest::newRow("redirect to ftp") << "to ftp"
                                     << "it redirects to an address that is not http or https." << 1;
    QTest::newRow("certificate not trusted") << "untrusted"
                                             << "the server's certificate was refused" << 0;
    QTest::newRow("not http") << "ftp address"
                              << "only http and https addresses can be fetched." << 0;
    QTest::newRow("network module missing") << "no module"
                                            << "the network module of Vorello could not be loaded." << 0;
}

void TestWebPageClient::failures()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    QFETCH(int, requests);

    // Only these two rows need a TLS server. The untrusted row gets the certificate that was never
    // added to the CA list.
    const bool secure = situation == "https to http" || situation == "untrusted";
    LocalWebServer server(situation == "untrusted" ? m_untrustedTls
            : secure                               ? m_trustedTls
                                                   : QSslConfiguration());
    LocalWebServer plain;
    plain.page("/recipe", Page);
    QString address = server.address("/recipe");
    LocalWebServer::Answer answer;
    answer.body = Page;
    // Stays empty, so a file path inside it names a library that cannot exist there.
    QTemporaryDir empty;
    if (situation == "refused") {
        server.close();
    } else if (situation == "404") {
        answer.status = 404;
    } else if (situation == "500") {
        answer.status = 500;
    } else if (situation == "image") {
        answer.contentType = "image/png";
    } else if (situation.startsWith("large")) {
        // Six MiB of spaces push the body past the 5 MiB limit. With sendLength off the answer
        // declares no length, so the limit has to be noticed while the body is read.
        answer.body = Page + QByteArray(6 * 1024 * 1024, ' ');
        answer.sendLength = situation == "large";
    } else if (situation == "silent") {
        answer.quiet = true;
    } else if (situation == "stall") {
        answer.stall = true;
    } else if (situation == "redirects") {
        answer.status = 302;
        answer.location = "/hop1";
        // Every hop n redirects to hop n+1 for n from 1 to 6, so the chain never reaches a page.
        for (int hop = 1; hop <= 6; ++hop)
            server.redirect(QString("/hop%1").arg(hop), QString("/hop%1").arg(hop + 1));
    } else if (situation == "https to http") {
        answer.status = 302;
        answer.location = plain.address("/recipe").toUtf8();
    } else if (situation == "to ftp") {
        answer.status = 302;
        answer.location = "ftp://127.0.0.1:9/recipe";
    } else if (situation == "ftp address") {
        address = "ftp://127.0.0.1:9/recipe";
    } else if (situation == "no module") {
        WebFetch::setModulePath(empty.filePath("libvorello_network.so"));
    }
    // Registered in every row. For the refused and ftp-address rows it is never reached.
    server.answer("/recipe", answer);

    WebPageClient client;
    QSignalSpy fetched(&client, &WebPageClient::pageFetched);
    QSignalSpy failed(&client, &WebPageClient::failed);
    // 400 ms keeps the timeout rows short and produces the "0.4 seconds" in their messages.
    client.get(QUrl(address), 400);
    QCOMPARE(failed.size(), 0); // never from within get()
    QVERIFY(failed.wait(15000));
    // After the first failure, a short wait lets any second, wrongly sent signal arrive before the
    // counts are checked.
    QTest::qWait(100); // nothing more comes
    QCOMPARE(fetched.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toUrl(), QUrl(address));
    const QString message = failed.at(0).at(1).toString();
    QVERIFY2(message.startsWith(couldNotFetch(address, reason)), qPrintable(message));
    QCOMPARE(server.requestedPaths().size(), requests);
    QVERIFY(plain.requestedPaths().isEmpty());
    QVERIFY(!client.isBusy());
}

void TestWebPageClient::brokenAnswers_data()
{
    // One row per broken answer that BrokenHttpAnswers::all builds around Page. Each row is named
    // after the answer, and its outcome is mapped to the reason expected after the common prefix.
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("reason");
    const QMap<int, QString> reasons {
        { BrokenHttpAnswers::Answer::BrokenOff,
            "the server closed the connection before the whole page came." },
        { BrokenHttpAnswers::Answer::Undecodable,
            "it came compressed and could not be unpacked (it is damaged)." },
        { BrokenHttpAnswers::Answer::TooLarge, "the page is larger than 5 MiB." },
    };
    for (const BrokenHttpAnswers::Answer& answer : BrokenHttpAnswers::all(Page, "text/html"))
        QTest::newRow(answer.name) << answer.raw << reasons.value(answer.outcome);
}

// An answer that breaks after its status line is no page, however much of it came.
void TestWebPageClient::brokenAnswers()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, reason);
    LocalWebServer server;
    LocalWebServer::Answer answer;
    // The row's bytes are given to the server as the whole answer, not built from status, headers
    // and body.
    answer.raw = raw;
    server.answer("/recipe", answer);

    WebPageClient client;
    QSignalSpy fetched(&client, &WebPageClient::pageFetched);
    QSignalSpy failed(&client, &WebPageClient::failed);
    client.get(QUrl(server.address("/recipe")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(fetched.size() + failed.size(), 1, 15000);
    QTest::qWait(100); // nothing more comes
    QCOMPARE(fetched.size(), 0);
    QCOMPARE(failed.size(), 1);
    const QString message = failed.at(0).at(1).toString();
    QVERIFY2(message.startsWith(couldNotFetch(server.address("/recipe"), reason)), qPrintable(message));
}

// /start sets a cookie and redirects to /recipe. The same client then fetches /recipe again, and a
// second client fetches it once more, giving at least four requests in which a cookie could have
// been sent back.
void TestWebPageClient::noCookiesAreKeptOrSent()
{
    LocalWebServer server;
    LocalWebServer::Answer setting;
    setting.status = 302;
    setting.location = "/recipe";
    setting.headers = { "Set-Cookie: session=abc; Path=/" };
    server.answer("/start", setting);
    server.page("/recipe", Page);

    WebPageClient client;
    QSignalSpy fetched(&client, &WebPageClient::pageFetched);
    client.get(QUrl(server.address("/start")), 10000);
    QVERIFY(fetched.wait(15000));
    client.get(QUrl(server.address("/recipe")), 10000);
    QVERIFY(fetched.wait(15000));
    WebPageClient another;
    QSignalSpy fetchedAgain(&another, &WebPageClient::pageFetched);
    another.get(QUrl(server.address("/recipe")), 10000);
    QVERIFY(fetchedAgain.wait(15000));

    QVERIFY(server.requests().size() >= 4);
    // Although /recipe was fetched three times, each path is expected only once in requestedPaths.
    QCOMPARE(server.requestedPaths(), QStringList({ "/start", "/recipe" }));
    // The head is lowercased and searched for a line starting with "cookie:", so any Cookie header
    // fails the test, whatever its case.
    for (const LocalWebServer::Request& request : server.requests())
        QVERIFY2(!request.head.toLower().contains("\r\ncookie:"), request.head.constData());
}

// The quiet answer never replies, and the 300 ms limit would end the request in a failure unless
// cancel stops it.
void TestWebPageClient::cancelWhileWaiting()
{
    LocalWebServer server;
    LocalWebServer::Answer quiet;
    quiet.quiet = true;
    server.answer("/slow", quiet);
    server.page("/recipe", Page);

    WebPageClient client;
    QSignalSpy fetched(&client, &WebPageClient::pageFetched);
    QSignalSpy failed(&client, &WebPageClient::failed);
    client.get(QUrl(server.address("/slow")), 300);
    // Waiting until the server has the request makes cancel interrupt a request that is already
    // live.
    QTRY_COMPARE(server.requestedPaths().size(), 1);
    client.cancel();
    QVERIFY(!client.isBusy());
    // Nothing comes of it, not even when its time limit would have run out.
    QTest::qWait(600);
    QCOMPARE(fetched.size() + failed.size(), 0);

    // A failure found before the network is asked is not told once cancelled either.
    client.get(QUrl("ftp://127.0.0.1:9/recipe"), 300);
    client.cancel();
    // The short wait lets a queued failure signal be delivered if cancel had not dropped it.
    QTest::qWait(50);
    QCOMPARE(failed.size(), 0);

    // The client is ready for the next page.
    client.get(QUrl(server.address("/recipe")), 10000);
    QVERIFY(fetched.wait(15000));
    // at(0) is this fetch, because both earlier requests produced no signal.
    QCOMPARE(fetched.at(0).at(1).toByteArray(), Page);
    QCOMPARE(failed.size(), 0);
}

void TestWebPageClient::fetchWaitingForTheCommandLine()
{
    LocalWebServer server;
    server.page("/recipe", Page);
    // fetchWaiting blocks until the page comes or fails and returns the outcome as a value, with
    // no signals.
    const WebPageClient::Page page = WebPageClient::fetchWaiting(QUrl(server.address("/recipe")), 10000);
    QVERIFY(page.fetched);
    QCOMPARE(page.body, Page);

    // /gone is never registered, so the server answers 404.
    const WebPageClient::Page missing = WebPageClient::fetchWaiting(QUrl(server.address("/gone")), 10000);
    QVERIFY(!missing.fetched);
    // Unlike the signal tests, the whole message is compared here, so nothing may follow the
    // reason.
    QCOMPARE(missing.message,
        couldNotFetch(server.address("/gone"), "the server has no such page (HTTP status 404)."));
}

// The command line's pages and addresses, the window's fetched pages and saved files: one reading.
void TestWebPageClient::fetchedAndSavedPagesReadAlike()
{
    // A page with no JSON-LD block, used for the "no recipe" errors.
    const QByteArray about = "<html><body>About us</body></html>";
    LocalWebServer server;
    server.page("/recipe", Page);
    server.page("/about", about);
    QTemporaryDir folder;
    for (const auto& [name, bytes] :
        { std::pair { "recipe.html", Page }, std::pair { "about.htm", about } }) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file closes when it goes out of scope at the end of each pass, so its bytes are on
        // disk before reading starts.
        file.write(bytes);
    }
    // Addresses and file paths are mixed in one list. Each recipe's file field holds the entry
    // exactly as it was given, in input order.
    const RecipeFiles::Reading reading = RecipeFiles::readFilesAndPages({ server.address("/recipe"),
        folder.filePath("recipe.html"), server.address("/about"), folder.filePath("about.htm") });

    QCOMPARE(reading.recipes.size(), 2);
    QCOMPARE(reading.recipes.at(0).file, server.address("/recipe"));
    QCOMPARE(reading.recipes.at(1).file, folder.filePath("recipe.html"));
    for (const ImportPlan::SourceRecipe& read : reading.recipes) {
        QCOMPARE(read.recipe.title, QString("Toast"));
        QCOMPARE(read.recipe.ingredients.size(), 1);
    }
    // The errors differ only in quoting: a page address is shown bare, and a file path is shown in
    // curly quotes.
    QCOMPARE(reading.errors,
        QStringList({ "No recipe found on this page: " + server.address("/about"),
            "No recipe found on this page: \u201C" + folder.filePath("about.htm") + "\u201D" }));
}

// typed is the raw text. address is the expected URL, empty when the text is refused. message is
// what is told, empty when the text is accepted.
void TestWebPageClient::typedAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("https") << "https://bakes.example.com/lemon-drizzle"
                           << "https://bakes.example.com/lemon-drizzle" << QString();
    QTest::newRow("http, spaces around") << "  http://bakes.example.com/a?b=1 \n"
                                         << "http://bakes.example.com/a?b=1" << QString();
    QTest::newRow("upper-case scheme") << "HTTPS://Bakes.Example.com/x"
                                       << "https://bakes.example.com/x" << QString();
    QTest::newRow("no scheme") << "bakes.example.com/lemon"
                               << "https://bakes.example.com/lemon" << QString();
    // QUrl alone would read "localhost" as a scheme, so addressFromText has to recognise this text
    // as a host with a port and add https.
    QTest::newRow("no scheme, with a port") << "localhost:8080/lemon"
                                            << "https://localhost:8080/lemon" << QString();
    QTest::newRow("ftp") << "ftp://bakes.example.com/x" << QString()
                         << "\u201Cftp://bakes.example.com/x\u201D is not the address of a web page: only "
                            "http and https addresses can be fetched.";
    QTest::newRow("file") << "file:///home/sam/cake.html" << QString()
                          << "\u201Cfile:///home/sam/cake.html\u201D is not the address of a web page: only "
                             "http and https addresses can be fetched.";
    QTest::newRow("mailto") << "mailto:sam@example.com" << QString()
                            << "\u201Cmailto:sam@example.com\u201D is not the address of a web page: only "
                               "http and https addresses can be fetched.";
    QTest::newRow("no host") << "https:///lemon" << QString()
                             << "\u201Chttps:///lemon\u201D is not a web address.";
    // Whitespace-only text counts as empty and gets a prompt rather than an error about the
    // address.
    QTest::newRow("empty") << "   " << QString() << "Please enter the address of a web page.";
}

void TestWebPageClient::typedAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QFETCH(QString, message);
    QString told;
    const QUrl url = WebPageClient::addressFromText(typed, told);
    // A refused text gives a URL whose toString() is compared with the empty address column.
    QCOMPARE(url.toString(), address);
    QCOMPARE(told, message);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no widgets are needed here.
QTEST_GUILESS_MAIN(TestWebPageClient)
#include "tst_webpageclient.moc"

#include "import/WebPageClient.h"

#include "import/WebPageFailure.h"
#include "platform/ModuleFile.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QtDebug>

namespace {

ModuleFile& networkModule()
{
    static ModuleFile file(VORELLO_NETWORK_MODULE_FROM_PROGRAM);
    return file;
}

using CreateFetcher = QObject* (*)(QObject* parent);

bool isPageType(const QString& contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type.isEmpty() || type.startsWith(QLatin1String("text/"))
        || type == QLatin1String("application/xhtml+xml") || type == QLatin1String("application/json")
        || type == QLatin1String("application/ld+json");
}

QString shown(const QUrl& address)
{
    return address.toDisplayString();
}

} // namespace

WebPageClient::WebPageClient(QObject* parent)
    : QObject(parent)
{
}

WebPageClient::~WebPageClient() = default;

QString WebPageClient::modulePath()
{
    return networkModule().path();
}

void WebPageClient::setModulePath(const QString& path)
{
    networkModule().setPath(path);
}

QUrl WebPageClient::addressFromText(const QString& text, QString& message)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        message = QStringLiteral("Please enter the address of a web page.");
        return QUrl();
    }
    // "host:8080/page" has a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    const QUrl address(
        scheme.match(typed).hasMatch() ? typed : QStringLiteral("https://") + typed, QUrl::TolerantMode);
    const QString kind = address.scheme();
    if (address.isValid() && kind != QLatin1String("http") && kind != QLatin1String("https")) {
        message = QStringLiteral("\u201C%1\u201D is not the address of a web page: only http and https "
                                 "addresses can be fetched.")
                      .arg(typed);
        return QUrl();
    }
    if (!address.isValid() || address.host().isEmpty()) {
        message = QStringLiteral("\u201C%1\u201D is not a web address.").arg(typed);
        return QUrl();
    }
    return address;
}

QObject* WebPageClient::fetcher()
{
    if (m_fetcher)
        return m_fetcher;
    // Loaded once and never unloaded: its objects may outlive any one window.
    const auto create
        = reinterpret_cast<CreateFetcher>(networkModule().resolveOnce("vorello_create_page_fetcher"));
    if (!create)
        return nullptr;
    m_fetcher = create(this);
    // The module's class is not known here: its signals are connected by signature.
    connect(m_fetcher, SIGNAL(pageReceived(QByteArray, int, QString)), this,
        SLOT(receive(QByteArray, int, QString)));
    connect(m_fetcher, SIGNAL(error(int, QString)), this, SLOT(fail(int, QString)));
    return m_fetcher;
}

void WebPageClient::get(const QUrl& address, int timeLimitMs)
{
    cancel();
    ++m_request;
    m_address = address;
    m_timeLimitMs = timeLimitMs;
    m_busy = true;
    const QString kind = address.scheme();
    if (!address.isValid() || (kind != QLatin1String("http") && kind != QLatin1String("https"))) {
        failLater(QStringLiteral("only http and https addresses can be fetched."));
        return;
    }
    QObject* network = fetcher();
    if (!network) {
        failLater(QStringLiteral("the network module of Vorello could not be loaded."));
        return;
    }
    QMetaObject::invokeMethod(network, "get", Q_ARG(QUrl, address), Q_ARG(int, timeLimitMs),
        Q_ARG(qint64, maximumPageSize), Q_ARG(int, maximumRedirects));
}

void WebPageClient::cancel()
{
    ++m_request;
    m_busy = false;
    if (m_fetcher)
        QMetaObject::invokeMethod(m_fetcher, "cancel");
}

void WebPageClient::failLater(const QString& reason)
{
    const quint64 request = m_request;
    QMetaObject::invokeMethod(
        this,
        [this, request, reason] {
            if (request == m_request && m_busy)
                finishWithFailure(reason);
        },
        Qt::QueuedConnection);
}

QString WebPageClient::failureText(const QString& reason) const
{
    return QStringLiteral("The page \u201C%1\u201D could not be fetched: %2").arg(shown(m_address), reason);
}

void WebPageClient::finishWithFailure(const QString& reason)
{
    m_busy = false;
    ++m_request;
    Q_EMIT failed(m_address, failureText(reason));
}

void WebPageClient::receive(const QByteArray& body, int httpStatus, const QString& contentType)
{
    if (!m_busy)
        return;
    if (httpStatus == 404 || httpStatus == 410) {
        finishWithFailure(QStringLiteral("the server has no such page (HTTP status %1).").arg(httpStatus));
        return;
    }
    if (httpStatus < 200 || httpStatus >= 300) {
        finishWithFailure(
            QStringLiteral("the server answered with HTTP status %1 instead of the page.").arg(httpStatus));
        return;
    }
    if (!isPageType(contentType)) {
        finishWithFailure(QStringLiteral("it is not a web page but \u201C%1\u201D.")
                              .arg(contentType.section(QLatin1Char(';'), 0, 0).trimmed()));
        return;
    }
    m_busy = false;
    ++m_request;
    Q_EMIT pageFetched(m_address, body);
}

void WebPageClient::fail(int failure, const QString& detail)
{
    if (!m_busy)
        return;
    QString reason;
    switch (failure) {
    case WebPageFailure::NoNetwork:
        reason = QStringLiteral("there is no network connection, or no server has that name.");
        break;
    case WebPageFailure::Refused:
        reason = QStringLiteral("the server refused the connection.");
        break;
    case WebPageFailure::ClosedEarly:
        reason = QStringLiteral("the server closed the connection before the page came.");
        break;
    case WebPageFailure::TimeLimit:
        reason = QStringLiteral("the server did not send it within %1 seconds.")
                     .arg(QString::number(m_timeLimitMs / 1000.0, 'g', 3));
        break;
    case WebPageFailure::Certificate:
        reason = QStringLiteral("the server's certificate was refused (%1).").arg(detail);
        break;
    case WebPageFailure::RedirectToHttp:
        reason = QStringLiteral("it redirects from https to http, which is refused.");
        break;
    case WebPageFailure::TooManyRedirects:
        reason = QStringLiteral("it redirects more than %1 times.").arg(maximumRedirects);
        break;
    case WebPageFailure::RedirectElsewhere:
        reason = QStringLiteral("it redirects to an address that is not http or https.");
        break;
    case WebPageFailure::TooLarge:
        reason = QStringLiteral("the page is larger than 5 MiB.");
        break;
    default:
        reason = QStringLiteral("the connection failed (%1).").arg(detail);
        break;
    }
    finishWithFailure(reason);
}

WebPageClient::Page WebPageClient::fetchWaiting(const QUrl& address, int timeLimitMs)
{
    Page page;
    WebPageClient client;
    QEventLoop loop;
    connect(&client, &WebPageClient::pageFetched, &loop, [&page, &loop](const QUrl&, const QByteArray& body) {
        page.fetched = true;
        page.body = body;
        loop.quit();
    });
    connect(&client, &WebPageClient::failed, &loop, [&page, &loop](const QUrl&, const QString& message) {
        page.message = message;
        loop.quit();
    });
    client.get(address, timeLimitMs);
    loop.exec();
    return page;
}

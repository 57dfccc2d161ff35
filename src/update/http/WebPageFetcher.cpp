#include "update/http/WebPageFetcher.h"

#include "import/WebPageFailure.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Cookies a server sets are dropped, and none are sent: a fetched page never learns of another.
class CookieJarKeepingNothing : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

WebPageFailure::Kind failureOf(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return WebPageFailure::NoNetwork;
    case QNetworkReply::ConnectionRefusedError:
        return WebPageFailure::Refused;
    case QNetworkReply::RemoteHostClosedError:
        return WebPageFailure::ClosedEarly;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return WebPageFailure::TimeLimit;
    case QNetworkReply::SslHandshakeFailedError:
        return WebPageFailure::Certificate;
    case QNetworkReply::InsecureRedirectError:
        return WebPageFailure::RedirectToHttp;
    case QNetworkReply::TooManyRedirectsError:
        return WebPageFailure::TooManyRedirects;
    case QNetworkReply::ProtocolUnknownError:
        return WebPageFailure::RedirectElsewhere;
    default:
        return WebPageFailure::Other;
    }
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

} // namespace

WebPageFetcher::WebPageFetcher(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_manager->setCookieJar(new CookieJarKeepingNothing(m_manager));
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this,
        [this] { fail(WebPageFailure::TimeLimit, QStringLiteral("The time limit ran out.")); });
}

WebPageFetcher::~WebPageFetcher()
{
    dropReply();
}

void WebPageFetcher::get(const QUrl& address, int timeLimitMs, qint64 maximumSize, int maximumRedirects)
{
    dropReply();
    m_body.clear();
    m_contentType.clear();
    m_status = 0;
    m_maximumSize = maximumSize;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader(
        "Accept", "text/html,application/xhtml+xml,application/ld+json,application/json;q=0.9,*/*;q=0.5");
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &WebPageFetcher::readHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &WebPageFetcher::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &WebPageFetcher::finish);
    // The reply keeps the status of a redirect it followed until the next server answers, and
    // for good when the next one cannot be reached: that failure is the outcome, not the
    // redirect's status.
    connect(m_reply, &QNetworkReply::redirected, this, [this] {
        m_status = 0;
        m_contentType.clear();
        m_body.clear();
    });
    m_timeLimit.start(timeLimitMs);
}

void WebPageFetcher::cancel()
{
    dropReply();
}

void WebPageFetcher::readHeaders()
{
    if (!m_reply)
        return;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (isRedirect(m_status))
        return;
    // A page that says it is too large is not read at all.
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > m_maximumSize)
        fail(WebPageFailure::TooLarge, QString());
}

void WebPageFetcher::readBody()
{
    if (!m_reply)
        return;
    m_body += m_reply->read(m_maximumSize + 1 - m_body.size());
    if (m_body.size() > m_maximumSize)
        fail(WebPageFailure::TooLarge, QString());
}

void WebPageFetcher::finish()
{
    if (!m_reply)
        return;
    readBody();
    if (!m_reply)
        return; // the body was too large, and that was told
    const QNetworkReply::NetworkError code = m_reply->error();
    const QString detail = m_reply->errorString();
    QByteArray body = std::move(m_body);
    dropReply();
    // An answer with an HTTP status is a page, whatever the status; a redirect that could not
    // be followed (too many, to a less safe or an unknown scheme) is not.
    if (m_status != 0 && !isRedirect(m_status))
        Q_EMIT pageReceived(body, m_status, m_contentType);
    else
        Q_EMIT error(code == QNetworkReply::NoError ? WebPageFailure::Other : failureOf(code), detail);
}

void WebPageFetcher::fail(int failure, const QString& detail)
{
    if (!m_reply)
        return;
    dropReply();
    m_body.clear();
    Q_EMIT error(failure, detail);
}

void WebPageFetcher::dropReply()
{
    m_timeLimit.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// The module's entry point for page fetching; the program finds it by name.
extern "C" Q_DECL_EXPORT QObject* vorello_create_page_fetcher(QObject* parent)
{
    return new WebPageFetcher(parent);
}

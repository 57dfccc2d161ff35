#include "net/module/QtNetworkFetcher.h"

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

FetchFailure::Kind failureOf(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return FetchFailure::NoNetwork;
    case QNetworkReply::ConnectionRefusedError:
        return FetchFailure::Refused;
    case QNetworkReply::RemoteHostClosedError:
        return FetchFailure::ClosedEarly;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return FetchFailure::TimeLimit;
    case QNetworkReply::SslHandshakeFailedError:
        return FetchFailure::Certificate;
    case QNetworkReply::InsecureRedirectError:
        return FetchFailure::RedirectToHttp;
    case QNetworkReply::TooManyRedirectsError:
        return FetchFailure::TooManyRedirects;
    case QNetworkReply::ProtocolUnknownError:
        return FetchFailure::RedirectElsewhere;
    default:
        return FetchFailure::Other;
    }
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

// The errors Qt gives for an HTTP status of 400 and above: the answer itself, not a failure.
bool isStatusError(int status, QNetworkReply::NetworkError code)
{
    return status >= 400
        && ((code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
            || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError)
            || code == QNetworkReply::ProtocolInvalidOperationError
            || code == QNetworkReply::ProxyAuthenticationRequiredError);
}

// What went wrong after the status line.
FetchFailure::Kind brokenAnswer(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::RemoteHostClosedError:
        return FetchFailure::BrokenOff;
    case QNetworkReply::UnknownContentError: // Qt's decompression, refused or failed
        return FetchFailure::Undecodable;
    default:
        return FetchFailure::Other;
    }
}

} // namespace

QtNetworkFetcher::QtNetworkFetcher()
    : m_manager(new QNetworkAccessManager(this))
{
    m_manager->setCookieJar(new CookieJarKeepingNothing(m_manager));
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        fail(FetchFailure::TimeLimit, QNetworkReply::TimeoutError, QStringLiteral("The time limit ran out."));
    });
}

QtNetworkFetcher::~QtNetworkFetcher()
{
    dropReply();
}

void QtNetworkFetcher::get(const FetchRequest& request, Done done)
{
    dropReply();
    m_request = request;
    m_done = std::move(done);
    m_body.clear();
    m_contentType.clear();
    m_status = 0;
    QNetworkRequest asked(request.address);
    asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    asked.setMaximumRedirectsAllowed(request.maximumRedirects);
    asked.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    asked.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    asked.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    asked.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!request.accept.isEmpty())
        asked.setRawHeader("Accept", request.accept);
    // Asked for here, so that Qt leaves the unpacking to BodyDecoder.
    asked.setRawHeader("Accept-Encoding", "gzip, deflate");
    m_reply = m_manager->get(asked);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &QtNetworkFetcher::readHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &QtNetworkFetcher::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &QtNetworkFetcher::finish);
    connect(m_reply, &QNetworkReply::redirected, this, &QtNetworkFetcher::checkRedirect);
    m_timeLimit.start(request.timeLimitMs);
}

void QtNetworkFetcher::cancel()
{
    dropReply();
    m_done = nullptr;
}

void QtNetworkFetcher::readHeaders()
{
    if (!m_reply)
        return;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (!m_decoder.start(m_reply->rawHeader("Content-Encoding"))) {
        fail(FetchFailure::Undecodable, QNetworkReply::UnknownContentError,
            QStringLiteral("Content-Encoding: %1")
                .arg(QString::fromLatin1(m_reply->rawHeader("Content-Encoding"))));
        return;
    }
    if (isRedirect(m_status) || m_request.keepFirstPart)
        return;
    // A page that says it is too large is not read at all.
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > m_request.maximumSize)
        fail(FetchFailure::TooLarge, 0);
}

void QtNetworkFetcher::readBody()
{
    if (!m_reply)
        return;
    const qint64 limit = m_request.maximumSize;
    // In pieces, so that no more is unpacked than the limit needs.
    constexpr qint64 piece = 64 * 1024;
    while (m_body.size() <= limit && m_reply->bytesAvailable() > 0) {
        if (!m_decoder.add(m_reply->read(piece), m_body, limit + 1)) {
            fail(FetchFailure::Undecodable, QNetworkReply::UnknownContentError);
            return;
        }
    }
    if (m_body.size() <= limit)
        return;
    if (!m_request.keepFirstPart) {
        fail(FetchFailure::TooLarge, 0);
        return;
    }
    // Enough: what came up to the limit is the answer.
    m_body.truncate(limit);
    dropReply();
    FetchResult result;
    result.body = std::move(m_body);
    result.httpStatus = m_status;
    result.contentType = m_contentType;
    deliver(std::move(result));
}

void QtNetworkFetcher::checkRedirect(const QUrl& target)
{
    // The reply keeps the status of a redirect it followed until the next server answers, and
    // for good when the next one cannot be reached: that failure is the outcome, not the
    // redirect's status.
    m_status = 0;
    m_contentType.clear();
    m_body.clear();
    m_decoder.start(QByteArray());
    if (!m_request.schemes.contains(target.scheme()))
        fail(FetchFailure::RedirectElsewhere, QNetworkReply::ProtocolUnknownError);
}

void QtNetworkFetcher::finish()
{
    if (!m_reply)
        return;
    readBody();
    if (!m_reply)
        return; // the body reached its limit, and that was told
    const QNetworkReply::NetworkError code = m_reply->error();
    const QString detail = m_reply->errorString();
    FetchResult result;
    result.body = std::move(m_body);
    result.httpStatus = m_status;
    result.contentType = m_contentType;
    dropReply();
    // An answer with an HTTP status is a page, whatever the status; a redirect that could not be
    // followed (too many, to a less safe or an unknown scheme) is not, nor an answer that broke
    // after its status line.
    if (m_status != 0 && !isRedirect(m_status)) {
        if (code != QNetworkReply::NoError && !isStatusError(m_status, code)) {
            result.body.clear();
            result.failure = { brokenAnswer(code), int(code), detail };
        } else if (!m_decoder.isComplete()) {
            // The connection closed in the middle of the compressed stream.
            result.body.clear();
            result.failure = { FetchFailure::BrokenOff, QNetworkReply::RemoteHostClosedError, detail };
        }
    } else {
        result.body.clear();
        result.failure
            = { code == QNetworkReply::NoError ? FetchFailure::Other : failureOf(code), int(code), detail };
    }
    deliver(std::move(result));
}

void QtNetworkFetcher::fail(FetchFailure::Kind kind, int networkError, const QString& detail)
{
    if (!m_reply)
        return;
    dropReply();
    m_body.clear();
    FetchResult result;
    result.failure = { kind, networkError, detail };
    deliver(std::move(result));
}

void QtNetworkFetcher::deliver(FetchResult result)
{
    // Taken first: the receiver may start the next request.
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(result);
}

void QtNetworkFetcher::dropReply()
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

// The module's one entry point; the program finds it by name.
extern "C" Q_DECL_EXPORT Fetcher* vorello_create_fetcher()
{
    return new QtNetworkFetcher;
}

#include "update/http/NetworkFetcher.h"

#include "update/UpdateClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

NetworkFetcher::NetworkFetcher(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, &NetworkFetcher::timeOut);
}

NetworkFetcher::~NetworkFetcher()
{
    dropReply();
}

void NetworkFetcher::get(const QUrl& address, int timeLimitMs)
{
    dropReply();
    m_body.clear();
    m_status = 0;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(UpdateClient::maximumRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &NetworkFetcher::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &NetworkFetcher::finish);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkFetcher::readStatus);
    // The reply keeps the status of a redirect it followed until the next server answers, and
    // for good when the next one cannot be reached or its certificate is refused: that failure
    // is the outcome, not the redirect's status.
    connect(m_reply, &QNetworkReply::redirected, this, [this] {
        m_status = 0;
        m_body.clear();
    });
    m_timeLimit.start(timeLimitMs);
}

void NetworkFetcher::cancel()
{
    dropReply();
}

void NetworkFetcher::readBody()
{
    if (!m_reply)
        return;
    m_body += m_reply->read(UpdateClient::maximumBodySize - m_body.size());
    if (m_body.size() < UpdateClient::maximumBodySize)
        return;
    // Enough for any update document: what came so far is the answer.
    dropReply();
    Q_EMIT pageReceived(QString::fromUtf8(m_body), m_status);
}

void NetworkFetcher::readStatus()
{
    if (m_reply)
        m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void NetworkFetcher::finish()
{
    if (!m_reply)
        return;
    readBody();
    if (!m_reply)
        return; // the body reached its limit and was delivered
    const QNetworkReply::NetworkError code = m_reply->error();
    dropReply();
    // An answer with an HTTP status is a page, whatever the status; a redirect that could not
    // be followed (too many, to a less safe or an unknown scheme) is not.
    const bool failedRedirect = m_status >= 300 && m_status < 400;
    const bool answered = code == QNetworkReply::NoError || (m_status != 0 && !failedRedirect);
    if (answered)
        Q_EMIT pageReceived(QString::fromUtf8(m_body), m_status);
    else
        Q_EMIT error(code);
}

void NetworkFetcher::timeOut()
{
    if (!m_reply)
        return;
    dropReply();
    Q_EMIT error(QNetworkReply::TimeoutError);
}

void NetworkFetcher::dropReply()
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

// The one entry point of the module; the program finds it by name.
extern "C" Q_DECL_EXPORT QObject* vorello_create_update_fetcher(QObject* parent)
{
    return new NetworkFetcher(parent);
}

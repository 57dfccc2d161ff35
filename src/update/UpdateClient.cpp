#include "update/UpdateClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateClient::UpdateClient(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, &UpdateClient::timeOut);
}

UpdateClient::~UpdateClient()
{
    dropReply();
}

void UpdateClient::get(const QUrl& address, int timeLimitMs)
{
    dropReply();
    m_body.clear();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateClient::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateClient::finish);
    m_timeLimit.start(timeLimitMs);
}

void UpdateClient::cancel()
{
    dropReply();
}

void UpdateClient::readBody()
{
    if (!m_reply)
        return;
    m_body += m_reply->read(maximumBodySize - m_body.size());
    if (m_body.size() < maximumBodySize)
        return;
    // Enough for any update document: what came so far is the answer.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    dropReply();
    Q_EMIT pageReceived(QString::fromUtf8(m_body), status);
}

void UpdateClient::finish()
{
    if (!m_reply)
        return;
    readBody();
    if (!m_reply)
        return; // the body reached its limit and was delivered
    const QNetworkReply::NetworkError code = m_reply->error();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    dropReply();
    // An answer with an HTTP status is a page, whatever the status; a redirect that was not
    // followed is not.
    const bool answered = code == QNetworkReply::NoError
        || (status.isValid() && code != QNetworkReply::TooManyRedirectsError
            && code != QNetworkReply::InsecureRedirectError);
    if (answered)
        Q_EMIT pageReceived(QString::fromUtf8(m_body), status.toInt());
    else
        Q_EMIT error(code);
}

void UpdateClient::timeOut()
{
    if (!m_reply)
        return;
    dropReply();
    Q_EMIT error(QNetworkReply::TimeoutError);
}

void UpdateClient::dropReply()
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

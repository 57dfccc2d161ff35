#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The network side of a recipe import from a web page, in the network module beside the update
// check's fetcher. WebPageClient drives it through its invokable methods and signals.
//
// One GET at a time, with Qt's normal certificate checking, at most `maximumRedirects`
// redirects (never from https to http), a time limit for the whole request and a limit on the
// size of the body; no cookies are sent or kept, and nothing is cached. The answer ends in
// exactly one of the two signals; none comes after cancel() or destruction.
class WebPageFetcher : public QObject
{
    Q_OBJECT

public:
    explicit WebPageFetcher(QObject* parent = nullptr);
    ~WebPageFetcher() override;

    Q_INVOKABLE void get(const QUrl& address, int timeLimitMs, qint64 maximumSize, int maximumRedirects);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // A server answered, with this status and content type (as sent, parameters included).
    void pageReceived(const QByteArray& body, int httpStatus, const QString& contentType);
    // No page: a WebPageFailure::Kind; `detail` is Qt's own description.
    void error(int failure, const QString& detail);

private:
    void readHeaders();
    void readBody();
    void finish();
    void fail(int failure, const QString& detail);
    // Detaches the reply so that it reports nothing more.
    void dropReply();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeLimit;
    QByteArray m_body;
    QString m_contentType;
    qint64 m_maximumSize = 0;
    // The status of the server that answered last, 0 while none has since the request or its
    // last redirect.
    int m_status = 0;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The network side of the update check, built as a module of its own so that the network
// libraries are loaded on the first check, not at every start. UpdateClient drives it through
// its invokable methods and signals.
//
// Fetches the update document: one GET at a time, with Qt's normal certificate checking, a few
// redirects at most (never from https to http) and a time limit for the whole request. The
// answer ends in exactly one of the two signals; none comes after cancel() or destruction.
class NetworkFetcher : public QObject
{
    Q_OBJECT

public:
    explicit NetworkFetcher(QObject* parent = nullptr);
    ~NetworkFetcher() override;

    Q_INVOKABLE void get(const QUrl& address, int timeLimitMs);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // The server answered. The status is not judged here: a 404 page has a body like any other.
    void pageReceived(const QString& body, int httpStatus);
    // No answer: a QNetworkReply::NetworkError code (TimeoutError when the time limit ran out).
    void error(int code);

private:
    void readBody();
    void readStatus();
    void finish();
    void timeOut();
    // Detaches the reply so that it reports nothing more.
    void dropReply();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeLimit;
    QByteArray m_body;
    // The HTTP status of the server that answered last, 0 while none has since the request
    // or its last redirect.
    int m_status = 0;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the update document: one GET at a time, with Qt's normal certificate checking, a few
// redirects at most (never from https to http) and a time limit for the whole request. The
// answer ends in exactly one of the two signals; none comes after cancel() or destruction.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    // Bodies are read up to this size; the rest is not waited for.
    static constexpr qint64 maximumBodySize = 1024 * 1024;
    static constexpr int maximumRedirects = 5;

    explicit UpdateClient(QObject* parent = nullptr);
    ~UpdateClient() override;

    void get(const QUrl& address, int timeLimitMs);
    void cancel();

Q_SIGNALS:
    // The server answered. The status is not judged here: a 404 page has a body like any other.
    void pageReceived(const QString& body, int httpStatus);
    // No answer: a QNetworkReply::NetworkError code (TimeoutError when the time limit ran out).
    void error(int code);

private:
    void readBody();
    void finish();
    void timeOut();
    // Detaches the reply so that it reports nothing more.
    void dropReply();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeLimit;
    QByteArray m_body;
};

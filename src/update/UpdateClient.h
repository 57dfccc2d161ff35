#pragma once

#include <QObject>
#include <QUrl>

// Fetches the update document through the network module (NetworkFetcher), which is loaded on
// the first request: one GET at a time, with Qt's normal certificate checking, a few redirects
// at most (never from https to http) and a time limit for the whole request. The answer ends in
// exactly one of the two signals, always after get() has returned; none comes after cancel() or
// destruction.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    // Bodies are read up to this size; the rest is not waited for.
    static constexpr qint64 maximumBodySize = 1024 * 1024;
    static constexpr int maximumRedirects = 5;
    // Reported when the network module cannot be loaded (QNetworkReply::UnknownNetworkError).
    static constexpr int moduleMissingError = 99;

    explicit UpdateClient(QObject* parent = nullptr);
    ~UpdateClient() override;

    void get(const QUrl& address, int timeLimitMs);
    void cancel();

    // The network module's file: where installing puts it, relative to the program's folder
    // (the build tree has the same layout). Tests may point elsewhere; empty restores it.
    static QString modulePath();
    static void setModulePath(const QString& path);

Q_SIGNALS:
    // The server answered. The status is not judged here: a 404 page has a body like any other.
    void pageReceived(const QString& body, int httpStatus);
    // No answer: a QNetworkReply::NetworkError code (TimeoutError when the time limit ran out).
    void error(int code);

private:
    QObject* fetcher();

    QObject* m_fetcher = nullptr;
    // Counts requests and cancels, so that a late report of an old request is dropped.
    quint64 m_request = 0;
};

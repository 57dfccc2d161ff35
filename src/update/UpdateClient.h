#pragma once

#include <QObject>
#include <QUrl>

class WebFetch;

// Fetches the update document through the network module (WebFetch): at most 1 MiB of it, at
// most five redirects (never from https to http) and a time limit for the whole request. The
// answer ends in exactly one of the two signals, always after get() has returned; none comes
// after cancel() or destruction.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    // Bodies are read up to this size; the rest is not waited for.
    static constexpr qint64 maximumBodySize = 1024 * 1024;
    // Reported when the network module cannot be loaded (QNetworkReply::UnknownNetworkError).
    static constexpr int moduleMissingError = 99;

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
    WebFetch* m_fetch;
};

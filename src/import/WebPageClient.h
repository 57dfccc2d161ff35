#pragma once

#include "net/FetchRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class WebFetch;
struct FetchResult;

// Fetches a web page for a recipe import through the network module (WebFetch) with the
// request's own limits: at most five redirects (never from https to http), at most 5 MiB, and a
// time limit for the whole request. A page is an answer with a 2xx status and a text, HTML or
// JSON type. The outcome is exactly one of the two signals, always after get() has returned;
// none comes after cancel() or destruction. A failure is told in a sentence naming the address.
class WebPageClient : public QObject
{
    Q_OBJECT

public:
    explicit WebPageClient(QObject* parent = nullptr);
    ~WebPageClient() override;

    // An address as typed or dropped: one without a scheme gets "https://" in front. An address
    // that is not http or https gives an empty one, with the reason in `message`.
    static QUrl addressFromText(const QString& text, QString& message);

    void get(const QUrl& address, int timeLimitMs = FetchRequest::defaultTimeLimitMs);
    void cancel();
    bool isBusy() const;

    struct Page
    {
        bool fetched = false;
        QByteArray body;
        QString message; // why it was not
    };
    // Fetches in an event loop of its own until the outcome is known: for the command line,
    // where no window is open.
    static Page fetchWaiting(const QUrl& address, int timeLimitMs = FetchRequest::defaultTimeLimitMs);

Q_SIGNALS:
    void pageFetched(const QUrl& address, const QByteArray& body);
    void failed(const QUrl& address, const QString& message);

private:
    static FetchRequest requestFor(const QUrl& address, int timeLimitMs);
    // The page, or the reason why there is none (as the end of a sentence).
    static Page pageOf(const FetchRequest& request, const FetchResult& result);

    WebFetch* m_fetch;
};

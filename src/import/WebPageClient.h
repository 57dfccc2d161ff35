#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// Fetches a web page for a recipe import through the network module (WebPageFetcher), which is
// loaded on the first request: one GET at a time, with Qt's normal certificate checking, at most
// five redirects (never from https to http), at most 5 MiB, no cookies, and a time limit for the
// whole request. The outcome is exactly one of the two signals, always after get() has returned;
// none comes after cancel() or destruction. A failure is told in a sentence naming the address.
class WebPageClient : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maximumPageSize = 5 * 1024 * 1024;
    static constexpr int maximumRedirects = 5;
    static constexpr int defaultTimeLimitMs = 30000;

    explicit WebPageClient(QObject* parent = nullptr);
    ~WebPageClient() override;

    // An address as typed or dropped: one without a scheme gets "https://" in front. An address
    // that is not http or https gives an empty one, with the reason in `message`.
    static QUrl addressFromText(const QString& text, QString& message);

    void get(const QUrl& address, int timeLimitMs = defaultTimeLimitMs);
    void cancel();
    bool isBusy() const { return m_busy; }

    struct Page
    {
        bool fetched = false;
        QByteArray body;
        QString message; // why it was not
    };
    // Fetches in an event loop of its own until the outcome is known: for the command line,
    // where no window is open.
    static Page fetchWaiting(const QUrl& address, int timeLimitMs = defaultTimeLimitMs);

    // The network module's file, as UpdateClient has it. Tests may point elsewhere; empty
    // restores it.
    static QString modulePath();
    static void setModulePath(const QString& path);

Q_SIGNALS:
    void pageFetched(const QUrl& address, const QByteArray& body);
    void failed(const QUrl& address, const QString& message);

private Q_SLOTS:
    void receive(const QByteArray& body, int httpStatus, const QString& contentType);
    void fail(int failure, const QString& detail);

private:
    QObject* fetcher();
    // Reports a failure found before anything was asked of the network, after get() returned.
    void failLater(const QString& reason);
    void finishWithFailure(const QString& reason);
    QString failureText(const QString& reason) const;

    QObject* m_fetcher = nullptr;
    QUrl m_address;
    int m_timeLimitMs = defaultTimeLimitMs;
    bool m_busy = false;
    // Counts requests and cancels, so that a late report of an old request is dropped.
    quint64 m_request = 0;
};

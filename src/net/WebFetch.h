#pragma once

#include "net/FetchRequest.h"
#include "net/FetchResult.h"

#include <QObject>
#include <QString>
#include <memory>

class Fetcher;

// A request through the network module, which is loaded on the first one so that the network
// libraries cost nothing at start-up: the features' way to the network. One request at a time;
// the outcome is exactly one `finished`, always after get() has returned, none after cancel()
// or destruction. An address of a scheme the request does not allow fails before the network
// is asked.
class WebFetch : public QObject
{
    Q_OBJECT

public:
    explicit WebFetch(QObject* parent = nullptr);
    ~WebFetch() override;

    void get(const FetchRequest& request);
    void cancel();
    bool isBusy() const { return m_busy; }
    const FetchRequest& request() const { return m_requestMade; }

    // Waits in an event loop of its own until the outcome is known: for the command line, where
    // no window is open.
    static FetchResult fetchWaiting(const FetchRequest& request);

    // The network module's file: where installing puts it, relative to the program's folder
    // (the build tree has the same layout). Tests may point elsewhere; empty restores it.
    static QString modulePath();
    static void setModulePath(const QString& path);

Q_SIGNALS:
    void finished(const FetchResult& result);

private:
    Fetcher* fetcher();
    void finish(quint64 request, const FetchResult& result);
    // Reports a failure found before the network was asked, after get() has returned.
    void failLater(FetchFailure::Kind kind);

    std::unique_ptr<Fetcher> m_fetcher;
    FetchRequest m_requestMade;
    bool m_busy = false;
    // Counts requests and cancels, so that a late report of an old request is dropped.
    quint64 m_request = 0;
};

#pragma once

#include "net/Fetcher.h"
#include "net/module/BodyDecoder.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// The network module's fetcher, over Qt's network access manager. It unpacks compressed bodies
// itself, so that the size limit holds for what they unpack to and a stream cut short is told.
class QtNetworkFetcher : public QObject, public Fetcher
{
    Q_OBJECT

public:
    QtNetworkFetcher();
    ~QtNetworkFetcher() override;

    void get(const FetchRequest& request, Done done) override;
    void cancel() override;

private:
    void readHeaders();
    void readBody();
    void checkRedirect(const QUrl& target);
    void finish();
    void fail(FetchFailure::Kind kind, int networkError, const QString& detail = QString());
    void deliver(FetchResult result);
    // Detaches the reply so that it reports nothing more.
    void dropReply();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeLimit;
    FetchRequest m_request;
    Done m_done;
    BodyDecoder m_decoder;
    QByteArray m_body;
    QString m_contentType;
    // The status of the server that answered last, 0 while none has since the request or its
    // last redirect.
    int m_status = 0;
};

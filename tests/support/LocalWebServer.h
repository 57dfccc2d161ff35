#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A web server on 127.0.0.1 for one test, plain http or https, answering each path as it was
// told to; a path it was not told of gets a 404.
class LocalWebServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray location; // for a redirect
        QList<QByteArray> headers; // further header lines
        bool sendLength = true; // else the body ends when the connection is closed
        bool quiet = false; // the request is read but never answered
        bool stall = false; // the headers and half the body are sent, then nothing
        QByteArray raw; // when set, the whole answer as sent, status line included; then a close
    };
    struct Request
    {
        QString path;
        QByteArray head; // the request line and the headers
    };

    // https when a TLS configuration with a certificate and key is given.
    explicit LocalWebServer(const QSslConfiguration& tls = QSslConfiguration());
    ~LocalWebServer() override;

    void answer(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    void page(const QString& path, const QByteArray& body,
        const QByteArray& contentType = "text/html; charset=utf-8");
    void redirect(const QString& path, const QString& location);
    // Nobody listens on the port any more.
    void close();

    QString address(const QString& path) const;
    // Each path once, in the order first asked for: Qt's client at times sends a request again
    // after a redirect.
    QStringList requestedPaths() const;
    const QList<Request>& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_server;
    bool m_secure = false;
    QMap<QString, Answer> m_answers;
    QList<Request> m_requests;
};

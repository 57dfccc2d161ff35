#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>

// A web server on 127.0.0.1 for one test: every GET gets the same answer, or none at all.
class LocalHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    LocalHttpServer();

    void answer(int status, const QByteArray& body);
    // Every GET gets these bytes, status line included, then a close.
    void answerRaw(const QByteArray& whole) { m_raw = whole; }
    // Requests are read but never answered.
    void stayQuiet() { m_quiet = true; }
    // Every request is sent on to the same path with a redirect.
    void redirectToItself() { m_redirect = true; }
    // Every request is sent on to this address with a redirect.
    void redirectTo(const QString& address)
    {
        m_redirect = true;
        m_location = address.toUtf8();
    }

    QString address(const QString& path = QStringLiteral("/Updates/vorello.xml")) const;
    const QStringList& requestedPaths() const { return m_paths; }

private:
    void serve(QTcpSocket* socket);

    int m_status = 200;
    QByteArray m_body;
    bool m_quiet = false;
    bool m_redirect = false;
    QByteArray m_location; // empty: the path asked for
    QByteArray m_raw;
    QStringList m_paths;
};

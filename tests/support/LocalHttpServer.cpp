/*
 * Listens on localhost and answers a request only once its headers have fully arrived, buffering
 * partial reads in a socket property. Only the request path is recorded. The answer is chosen in
 * order: raw bytes, then a redirect, then the status and body.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    // No port is given, so the system picks a free one, which address reads back.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LocalHttpServer::answer(int status, const QByteArray& body)
{
    m_status = status;
    m_body = body;
}

QString LocalHttpServer::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second space-separated word of the request line, e.g. "/a" from "GET /a
    // HTTP/1.1"; value gives an empty path when that word is missing.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    m_paths.append(QString::fromLatin1(path));
    // The buffer is emptied after the request is recorded, so the next request on the same
    // connection starts afresh; any bytes after the headers are dropped.
    socket->setProperty("request", QByteArray());
    if (m_quiet)
        return;
    QByteArray response;
    if (!m_raw.isEmpty()) {
        response = m_raw;
    } else if (m_redirect) {
        response = "HTTP/1.1 302 Found\r\nLocation: " + (m_location.isEmpty() ? path : m_location)
            + "\r\nContent-Length: 0\r\n\r\n";
    } else {
        response = "HTTP/1.1 " + QByteArray::number(m_status)
            + " Status\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(m_body.size())
            + "\r\nConnection: close\r\n\r\n" + m_body;
    }
    socket->write(response);
    // A redirect leaves the connection open for the client's next request, unless raw bytes were
    // sent.
    if (!m_redirect || !m_raw.isEmpty())
        socket->disconnectFromHost();
}

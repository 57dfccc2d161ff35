/*
 * Runs a plain or TLS listener on a free localhost port, chosen by whether the given configuration
 * carries a certificate. Each connection's bytes are buffered in a socket property until a blank
 * line ends the headers. The request is then recorded, and the answer registered for its exact
 * path is written, or a 404 when none is. Bytes after the headers stay buffered as the start of
 * the next request, so a connection kept open can carry several requests.
 */
#include "LocalWebServer.h"

#include <QSslServer>
#include <QTcpSocket>

LocalWebServer::LocalWebServer(const QSslConfiguration& tls)
    : m_secure(!tls.localCertificate().isNull())
{
    if (m_secure) {
        auto* server = new QSslServer;
        server->setSslConfiguration(tls);
        m_server.reset(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // After the handshake, for https: then the socket reads plain text.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that arrived before readyRead was connected raise no new signal, so they are
            // served at once.
            if (socket->bytesAvailable() > 0)
                serve(socket);
        }
    });
    // Listening starts only after the connection handler is connected.
    m_server->listen(QHostAddress::LocalHost);
}

LocalWebServer::~LocalWebServer() = default;

void LocalWebServer::page(const QString& path, const QByteArray& body, const QByteArray& contentType)
{
    Answer page;
    page.body = body;
    page.contentType = contentType;
    answer(path, page);
}

void LocalWebServer::redirect(const QString& path, const QString& location)
{
    Answer redirect;
    redirect.status = 302;
    redirect.location = location.toUtf8();
    answer(path, redirect);
}

void LocalWebServer::close()
{
    m_server->close();
}

QString LocalWebServer::address(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_secure ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_server->serverPort())
        .arg(path);
}

QStringList LocalWebServer::requestedPaths() const
{
    QStringList paths;
    for (const Request& request : m_requests) {
        if (!paths.contains(request.path))
            paths.append(request.path);
    }
    return paths;
}

void LocalWebServer::serve(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // For example, "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" gives the head up to the blank line and
    // leaves nothing after it.
    const int end = request.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Keeps what follows the blank line, such as a second pipelined request; a request body is
    // kept the same way.
    socket->setProperty("request", request.mid(end + 4));
    const QByteArray head = request.left(end);
    // The path is matched exactly, query string included, against the registered answers.
    const QString path = QString::fromLatin1(head.left(head.indexOf("\r\n")).split(' ').value(1));
    m_requests.append({ path, head });

    Answer answer;
    if (m_answers.contains(path)) {
        answer = m_answers.value(path);
    } else {
        answer.status = 404;
        answer.body = "<html><body>Not Found</body></html>";
    }
    // A quiet answer has still recorded the request above.
    if (answer.quiet)
        return;
    if (!answer.raw.isEmpty()) {
        socket->write(answer.raw);
        socket->disconnectFromHost();
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    if (!answer.location.isEmpty())
        response += "Location: " + answer.location + "\r\n";
    if (!answer.contentType.isEmpty())
        response += "Content-Type: " + answer.contentType + "\r\n";
    // Without Content-Length the client can find the end of the body only from the close, which
    // every answer other than a redirect or a stall gets.
    if (answer.sendLength)
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    for (const QByteArray& line : answer.headers)
        response += line + "\r\n";
    // A redirect keeps the connection for the next request, as servers do; a page closes it.
    const bool redirect = !answer.location.isEmpty();
    response += redirect ? "\r\n" : "Connection: close\r\n\r\n";
    // Sends the headers and the first half of the body, e.g. 5 of 11 bytes, and leaves the socket
    // open with nothing more to come.
    if (answer.stall) {
        socket->write(response + answer.body.left(answer.body.size() / 2));
        return;
    }
    socket->write(response + answer.body);
    // A redirect keeps the connection open so that the next request can arrive on it.
    if (!redirect)
        socket->disconnectFromHost();
}

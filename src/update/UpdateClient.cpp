#include "update/UpdateClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QtDebug>

namespace {

QString s_modulePath;

using CreateFetcher = QObject* (*)(QObject* parent);

} // namespace

UpdateClient::UpdateClient(QObject* parent)
    : QObject(parent)
{
}

UpdateClient::~UpdateClient() = default;

QString UpdateClient::modulePath()
{
    if (!s_modulePath.isEmpty())
        return s_modulePath;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QLatin1String(VORELLO_NETWORK_MODULE_FROM_PROGRAM));
}

void UpdateClient::setModulePath(const QString& path)
{
    s_modulePath = path;
}

QObject* UpdateClient::fetcher()
{
    if (m_fetcher)
        return m_fetcher;
    // Loaded once and never unloaded: its objects may outlive any one window.
    static QString loadedPath;
    static CreateFetcher create = nullptr;
    const QString path = modulePath();
    if (!create || path != loadedPath) {
        QLibrary module(path);
        create = reinterpret_cast<CreateFetcher>(module.resolve("vorello_create_update_fetcher"));
        loadedPath = path;
        if (!create) {
            qWarning("Vorello: the network module could not be loaded: %s", qPrintable(module.errorString()));
            return nullptr;
        }
    }
    m_fetcher = create(this);
    // The module's class is not known here: its signals are connected by signature.
    connect(m_fetcher, SIGNAL(pageReceived(QString, int)), this, SIGNAL(pageReceived(QString, int)));
    connect(m_fetcher, SIGNAL(error(int)), this, SIGNAL(error(int)));
    return m_fetcher;
}

void UpdateClient::get(const QUrl& address, int timeLimitMs)
{
    const quint64 request = ++m_request;
    if (QObject* network = fetcher()) {
        QMetaObject::invokeMethod(network, "get", Q_ARG(QUrl, address), Q_ARG(int, timeLimitMs));
        return;
    }
    // Reported like any failed request: after get() has returned, and not once cancelled.
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (request == m_request)
                Q_EMIT error(moduleMissingError);
        },
        Qt::QueuedConnection);
}

void UpdateClient::cancel()
{
    ++m_request;
    if (m_fetcher)
        QMetaObject::invokeMethod(m_fetcher, "cancel");
}

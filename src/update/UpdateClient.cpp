#include "update/UpdateClient.h"

#include "platform/ModuleFile.h"

#include <QtDebug>

namespace {

ModuleFile& networkModule()
{
    static ModuleFile file(VORELLO_NETWORK_MODULE_FROM_PROGRAM);
    return file;
}

using CreateFetcher = QObject* (*)(QObject* parent);

} // namespace

UpdateClient::UpdateClient(QObject* parent)
    : QObject(parent)
{
}

UpdateClient::~UpdateClient() = default;

QString UpdateClient::modulePath()
{
    return networkModule().path();
}

void UpdateClient::setModulePath(const QString& path)
{
    networkModule().setPath(path);
}

QObject* UpdateClient::fetcher()
{
    if (m_fetcher)
        return m_fetcher;
    // Loaded once and never unloaded: its objects may outlive any one window.
    const auto create
        = reinterpret_cast<CreateFetcher>(networkModule().resolveOnce("vorello_create_update_fetcher"));
    if (!create)
        return nullptr;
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

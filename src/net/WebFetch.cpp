/*
 * Runs one request at a time through a fetcher made by the network module, which is found on first
 * use and then shared by every WebFetch. get() cancels the previous request first and then gives
 * the new one a number. Every report goes through finish(): the fetcher's reports, and the early
 * failures that failLater() queues. finish() emits `finished` only while that number is current
 * and a request is busy. fetchWaiting() runs the same path inside an event loop of its own.
 */
#include "net/WebFetch.h"

#include "net/Fetcher.h"
#include "platform/ModuleFile.h"

#include <QEventLoop>

namespace {

ModuleFile& networkModule()
{
    // One ModuleFile is shared by all WebFetch objects, so setModulePath() changes the path for
    // every later load.
    static ModuleFile file(VORELLO_NETWORK_MODULE_FROM_PROGRAM);
    return file;
}

} // namespace

WebFetch::WebFetch(QObject* parent)
    : QObject(parent)
{
}

WebFetch::~WebFetch() = default;

QString WebFetch::modulePath()
{
    return networkModule().path();
}

void WebFetch::setModulePath(const QString& path)
{
    networkModule().setPath(path);
}

Fetcher* WebFetch::fetcher()
{
    if (!m_fetcher) {
        // Loaded once and never unloaded: its objects may outlive any one window.
        const auto create = reinterpret_cast<CreateFetcher>(networkModule().resolveOnce(createFetcherSymbol));
        if (create)
            m_fetcher.reset(create());
    }
    return m_fetcher.get();
}

void WebFetch::get(const FetchRequest& request)
{
    cancel();
    // The number is taken after cancel() has raised the counter, so reports that are still on
    // their way for an older request carry a smaller number.
    const quint64 current = ++m_request;
    m_requestMade = request;
    m_busy = true;
    const QUrl& address = request.address;
    // A refused scheme fails before fetcher() is called, so such a request never loads the module.
    if (!address.isValid() || !request.schemes.contains(address.scheme())) {
        failLater(FetchFailure::SchemeRefused);
        return;
    }
    Fetcher* network = fetcher();
    if (!network) {
        failLater(FetchFailure::ModuleMissing);
        return;
    }
    network->get(request, [this, current](const FetchResult& result) { finish(current, result); });
}

void WebFetch::cancel()
{
    ++m_request;
    m_busy = false;
    if (m_fetcher)
        m_fetcher->cancel();
}

void WebFetch::finish(quint64 request, const FetchResult& result)
{
    // After a report is passed on, the counter is raised again, so a second report for the same
    // request is dropped.
    if (request != m_request || !m_busy)
        return;
    m_busy = false;
    ++m_request;
    Q_EMIT finished(result);
}

void WebFetch::failLater(FetchFailure::Kind kind)
{
    FetchResult result;
    result.failure.kind = kind;
    // A get() or cancel() made before the queued call runs changes m_request, which turns this
    // report into a no-op.
    const quint64 request = m_request;
    QMetaObject::invokeMethod(
        this, [this, request, result] { finish(request, result); }, Qt::QueuedConnection);
}

FetchResult WebFetch::fetchWaiting(const FetchRequest& request)
{
    FetchResult outcome;
    WebFetch fetch;
    QEventLoop loop;
    connect(&fetch, &WebFetch::finished, &loop, [&outcome, &loop](const FetchResult& result) {
        outcome = result;
        loop.quit();
    });
    fetch.get(request);
    loop.exec();
    return outcome;
}

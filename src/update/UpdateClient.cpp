/*
 * Turns one WebFetch request and its single finished result into UpdateClient's two signals. get()
 * fills a request with the address, the time limit and the body limit. The finished handler then
 * maps the failure kind either to pageReceived or to an error code that the failure message shows.
 */
#include "update/UpdateClient.h"

#include "net/WebFetch.h"

namespace {

// QNetworkReply's codes, which the message of a failed check shows.
constexpr int protocolUnknownError = 301;

} // namespace

UpdateClient::UpdateClient(QObject* parent)
    : QObject(parent)
    , m_fetch(new WebFetch(this))
{
    connect(m_fetch, &WebFetch::finished, this, [this](const FetchResult& result) {
        switch (result.failure.kind) {
        case FetchFailure::None:
            // The body is decoded as UTF-8, and the HTTP status is passed on without being judged.
            Q_EMIT pageReceived(QString::fromUtf8(result.body), result.httpStatus);
            break;
        case FetchFailure::ModuleMissing:
            Q_EMIT error(moduleMissingError);
            break;
        case FetchFailure::SchemeRefused:
            // A refused scheme is reported with QNetworkReply's ProtocolUnknownError code.
            Q_EMIT error(protocolUnknownError);
            break;
        default:
            Q_EMIT error(result.failure.networkError);
            break;
        }
    });
}

UpdateClient::~UpdateClient() = default;

void UpdateClient::get(const QUrl& address, int timeLimitMs)
{
    FetchRequest request;
    request.address = address;
    request.timeLimitMs = timeLimitMs;
    // A body that reaches this size ends the fetch.
    request.maximumSize = maximumBodySize;
    // Enough for any update document.
    request.keepFirstPart = true;
    m_fetch->get(request);
}

void UpdateClient::cancel()
{
    m_fetch->cancel();
}

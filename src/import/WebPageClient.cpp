/*
 * Wraps a WebFetch for recipe pages. get builds a request with requestFor and starts it. When the
 * fetcher reports finished, pageOf judges the result, and the client emits pageFetched or failed
 * with the request's address. fetchWaiting runs the same request and the same judgement without
 * signals. addressFromText turns typed text into an address before either is used.
 */
#include "import/WebPageClient.h"

#include "net/WebFetch.h"

#include <QRegularExpression>

namespace {

bool isPageType(const QString& contentType)
{
    // Only the media type counts, in lower case: "Text/HTML; charset=utf-8" becomes "text/html". A
    // missing type is accepted.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type.isEmpty() || type.startsWith(QLatin1String("text/"))
        || type == QLatin1String("application/xhtml+xml") || type == QLatin1String("application/json")
        || type == QLatin1String("application/ld+json");
}

} // namespace

WebPageClient::WebPageClient(QObject* parent)
    : QObject(parent)
    , m_fetch(new WebFetch(this))
{
    connect(m_fetch, &WebFetch::finished, this, [this](const FetchResult& result) {
        const FetchRequest& request = m_fetch->request();
        const Page page = pageOf(request, result);
        if (page.fetched)
            Q_EMIT pageFetched(request.address, page.body);
        else
            Q_EMIT failed(request.address, page.message);
    });
}

WebPageClient::~WebPageClient() = default;

QUrl WebPageClient::addressFromText(const QString& text, QString& message)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        message = QStringLiteral("Please enter the address of a web page.");
        return QUrl();
    }
    // "host:8080/page" has a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    const QUrl address(
        scheme.match(typed).hasMatch() ? typed : QStringLiteral("https://") + typed, QUrl::TolerantMode);
    const FetchRequest request;
    // Schemes are judged by a default FetchRequest's list, and before the host check. A valid
    // address with another scheme therefore gets the fetcher's refusal reason.
    if (address.isValid() && !request.schemes.contains(address.scheme())) {
        FetchFailure refused;
        refused.kind = FetchFailure::SchemeRefused;
        message = QStringLiteral("\u201C%1\u201D is not the address of a web page: %2")
                      .arg(typed, refused.reason(request));
        return QUrl();
    }
    if (!address.isValid() || address.host().isEmpty()) {
        message = QStringLiteral("\u201C%1\u201D is not a web address.").arg(typed);
        return QUrl();
    }
    return address;
}

FetchRequest WebPageClient::requestFor(const QUrl& address, int timeLimitMs)
{
    FetchRequest request;
    request.address = address;
    request.timeLimitMs = timeLimitMs;
    // Page types come first, JSON at 0.9 and anything else at 0.5, so a server offering several
    // forms prefers HTML.
    request.accept = "text/html,application/xhtml+xml,application/ld+json,application/json;q=0.9,*/*;q=0.5";
    return request;
}

void WebPageClient::get(const QUrl& address, int timeLimitMs)
{
    m_fetch->get(requestFor(address, timeLimitMs));
}

void WebPageClient::cancel()
{
    m_fetch->cancel();
}

bool WebPageClient::isBusy() const
{
    return m_fetch->isBusy();
}

WebPageClient::Page WebPageClient::pageOf(const FetchRequest& request, const FetchResult& result)
{
    Page page;
    QString reason;
    const int status = result.httpStatus;
    // The checks run in order: no answer, missing page, any other non-2xx status, then wrong type,
    // and the first that applies gives the reason. A 500 gives "the server answered with HTTP
    // status 500 instead of the page.".
    if (!result.answered()) {
        reason = result.failure.reason(request);
    } else if (status == 404 || status == 410) {
        reason = QStringLiteral("the server has no such page (HTTP status %1).").arg(status);
    } else if (status < 200 || status >= 300) {
        reason = QStringLiteral("the server answered with HTTP status %1 instead of the page.").arg(status);
    } else if (!isPageType(result.contentType)) {
        reason = QStringLiteral("it is not a web page but \u201C%1\u201D.")
                     .arg(result.contentType.section(QLatin1Char(';'), 0, 0).trimmed());
    } else {
        page.fetched = true;
        page.body = result.body;
        return page;
    }
    page.message = QStringLiteral("The page \u201C%1\u201D could not be fetched: %2")
                       .arg(request.address.toDisplayString(), reason);
    return page;
}

WebPageClient::Page WebPageClient::fetchWaiting(const QUrl& address, int timeLimitMs)
{
    const FetchRequest request = requestFor(address, timeLimitMs);
    // This is the same request and the same pageOf as get, so both paths accept and refuse the
    // same answers.
    return pageOf(request, WebFetch::fetchWaiting(request));
}

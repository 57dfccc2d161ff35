/*
 * Turns a FetchFailure into the end of a user-facing sentence. Where the request's own limits are
 * the cause, it fills them in: the time limit, the number of redirects, the size and the allowed
 * schemes. Two local helpers format a byte count and a list of schemes.
 */
#include "net/FetchFailure.h"

#include "net/FetchRequest.h"

namespace {

QString sizeText(qint64 bytes)
{
    // Only exact multiples are shortened, so the figure stays exact: 5 * 1024 * 1024 gives "5
    // MiB", 2048 gives "2 KiB", and 1536 gives "1536 bytes".
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(bytes / mebibyte);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// "http and https", "http, https or ftp".
QString schemesText(QStringList schemes, const QString& conjunction)
{
    // Works on a copy: {"http", "https"} with " and " gives "http and https", and {"http",
    // "https", "ftp"} with " or " gives "http, https or ftp". One scheme gives just that scheme,
    // and none gives an empty string.
    const QString last = schemes.isEmpty() ? QString() : schemes.takeLast();
    return schemes.isEmpty() ? last : schemes.join(QStringLiteral(", ")) + conjunction + last;
}

} // namespace

QString FetchFailure::reason(const FetchRequest& request) const
{
    switch (kind) {
    case None:
        return QString();
    case NoNetwork:
        return QStringLiteral("there is no network connection, or no server has that name.");
    case Refused:
        return QStringLiteral("the server refused the connection.");
    case ClosedEarly:
        return QStringLiteral("the server closed the connection before the page came.");
    case TimeLimit:
        // Formatted with 'g' and 3 significant digits: 30000 ms gives "30", and 1500 gives "1.5".
        return QStringLiteral("the server did not send it within %1 seconds.")
            .arg(QString::number(request.timeLimitMs / 1000.0, 'g', 3));
    case Certificate:
        return QStringLiteral("the server's certificate was refused (%1).").arg(detail);
    case RedirectToHttp:
        return QStringLiteral("it redirects from https to http, which is refused.");
    case TooManyRedirects:
        return QStringLiteral("it redirects more than %1 times.").arg(request.maximumRedirects);
    case SchemeRefused:
        return QStringLiteral("only %1 addresses can be fetched.")
            .arg(schemesText(request.schemes, QStringLiteral(" and ")));
    case RedirectElsewhere:
        return QStringLiteral("it redirects to an address that is not %1.")
            .arg(schemesText(request.schemes, QStringLiteral(" or ")));
    case TooLarge:
        return QStringLiteral("the page is larger than %1.").arg(sizeText(request.maximumSize));
    case BrokenOff:
        return QStringLiteral("the server closed the connection before the whole page came.");
    case Undecodable:
        return QStringLiteral("it came compressed and could not be unpacked (%1).")
            .arg(detail.isEmpty() ? QStringLiteral("it is damaged") : detail);
    case ModuleMissing:
        return QStringLiteral("the network module of Vorello could not be loaded.");
    case Other:
        // Other, and any value that no case names, falls through to the general text with Qt's
        // detail.
        break;
    }
    return QStringLiteral("the connection failed (%1).").arg(detail);
}

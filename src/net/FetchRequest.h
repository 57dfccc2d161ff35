#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

// One GET and the limits it is held to. The time limit is over the whole request, redirects and
// body included; a redirect from https to http is always refused, as is one to a scheme not in
// `schemes`.
struct FetchRequest
{
    static constexpr int defaultTimeLimitMs = 30000;
    static constexpr qint64 defaultMaximumSize = 5 * 1024 * 1024;
    static constexpr int defaultMaximumRedirects = 5;

    QUrl address;
    int timeLimitMs = defaultTimeLimitMs;
    // The most of the body (after decompression) that is read.
    qint64 maximumSize = defaultMaximumSize;
    // A body larger than maximumSize fails as too large, unless its first part is all that is
    // wanted: then what came up to the limit is the answer.
    bool keepFirstPart = false;
    int maximumRedirects = defaultMaximumRedirects;
    QStringList schemes { QStringLiteral("http"), QStringLiteral("https") };
    // The Accept header; empty sends Qt's own.
    QByteArray accept;
};

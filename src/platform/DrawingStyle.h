#pragma once

#include <QProxyStyle>

// The style that really draws for `style`: proxies (the application's own) handed down to their
// base.
inline const QStyle* drawingStyle(const QStyle* style)
{
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style;
}

/*
 * Opens both through QDesktopServices, a local path first made a file URL.
 */
#include "platform/QtDesktop.h"

#include <QDesktopServices>

bool QtDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

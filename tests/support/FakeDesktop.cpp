/*
 * Records each path and URL asked to open; file opens answer as set.
 */
#include "FakeDesktop.h"

bool FakeDesktop::openFile(const QString& path)
{
    openedFiles.append(path);
    return openFileSucceeds;
}

bool FakeDesktop::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return true;
}

#pragma once

#include <QString>
#include <QUrl>

// Hands files and addresses to the programs the user chose for them.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // Opens a local file with the desktop's default application.
    virtual bool openFile(const QString& path) = 0;
    // Opens an address (https:, mailto:) with the default program.
    virtual bool openUrl(const QUrl& url) = 0;
};

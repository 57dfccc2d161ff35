/*
 * The Desktop service as the application runs it, through QDesktopServices.
 */
#pragma once

#include "platform/Desktop.h"

class QtDesktop : public Desktop
{
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};

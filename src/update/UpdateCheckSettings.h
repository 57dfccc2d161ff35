#pragma once

#include "update/AppVersion.h"

#include <QUrl>

// What the update check asks and compares against: the built-in values unless a test sets
// others (a local server, a shorter time limit, another running version).
struct UpdateCheckSettings
{
    QUrl address;
    int timeLimitMs = 30000; // for the whole request, redirects included
    AppVersion running;

    static UpdateCheckSettings& current();
    // Back to the built-in values.
    static void reset();
    static UpdateCheckSettings builtIn();
};

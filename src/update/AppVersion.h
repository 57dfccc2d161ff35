#pragma once

#include <QString>

// A version of the application: the numbers compared with an offered version, and the texts
// shown to the user.
struct AppVersion
{
    int majorVersion = 0;
    int minorVersion = 0;
    int bugVersion = 0;
    QString shortVersion; // named in the new-version message
    QString longVersion; // shown in "Self Test" and the about box

    // The version this program was built as.
    static AppVersion running();
};

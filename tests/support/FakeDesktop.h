/*
 * Test doubles for the desktop, the keyboard and the clock. Each one answers from public fields
 * that a test sets directly. The desktop also keeps, in order, every path and URL it was asked to
 * open, and these lists are never cleared.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/KeyboardState.h"

#include <QSet>
#include <QStringList>

class FakeDesktop : public Desktop
{
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;

    QStringList openedFiles;
    QList<QUrl> openedUrls;
    bool openFileSucceeds = true; // false: as when no application is set up for the file
};

class FakeKeyboard : public KeyboardState
{
public:
    bool isAltDown() const override { return altDown; }
    bool isKeyDown(int key) const override { return keysDown.contains(key); }

    bool altDown = false;
    QSet<int> keysDown;
};

class FakeClock : public Clock
{
public:
    QDateTime now() const override { return current; }

    QDateTime current;
};

#pragma once

#include "platform/KeyboardState.h"

#include <QObject>
#include <QSet>

// Keeps track of the keys held down, from the key events of the whole application.
class KeyboardMonitor : public QObject, public KeyboardState
{
    Q_OBJECT

public:
    KeyboardMonitor();
    ~KeyboardMonitor() override;

    bool isAltDown() const override;
    bool isKeyDown(int key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> m_keysDown;
};

#pragma once

#include "platform/KeyboardState.h"

#include <QObject>
#include <QSet>

class QKeyEvent;
class QWindow;

// Keeps track of the keys held down, from the key events of the whole application.
class KeyboardMonitor : public QObject, public KeyboardState
{
    Q_OBJECT

public:
    KeyboardMonitor();
    ~KeyboardMonitor() override;

    bool isAltDown() const override;
    bool isKeyDown(int key) const override;

    // Keys that make a chord with Alt (Option on macOS). A chord's press is reported once by
    // chordPressed, not again while it is held, and goes no further: no field types it and no
    // shortcut or mnemonic takes it.
    void setChordKeys(const QSet<int>& keys) { m_chordKeys = keys; }

Q_SIGNALS:
    // window is the window that received the press: the program's frontmost.
    void chordPressed(int key, QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isChord(const QKeyEvent& event) const;

    QSet<int> m_keysDown;
    QSet<int> m_chordKeys;
};

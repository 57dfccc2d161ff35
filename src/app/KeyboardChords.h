#pragma once

#include "platform/KeyboardMonitor.h"

#include <QObject>

class QWindow;

// The keyboard commands: Alt+R (Option+R) opens the recipe note of the menu item meant in the
// frontmost of the catalogue, the editor and the plan window; Alt+C opens the calendar from
// any window. Each press acts once, however long the keys are held.
class KeyboardChords : public QObject
{
    Q_OBJECT

public:
    KeyboardChords();

private:
    void chordPressed(int key, QWindow* window);

    KeyboardMonitor m_monitor;
};

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Runs what the event loop does after a user's action until nothing is left: windows exposed,
// delayed layouts done, whatever changed painted. A benchmark ends its timing with this instead
// of repaint(): repaint() paints nothing in a window the platform has not yet exposed, and it
// paints the whole window where the application paints only what changed.
class SettleEvents : public QObject
{
public:
    static void run()
    {
        SettleEvents counter;
        QCoreApplication::instance()->installEventFilter(&counter);
        // Each round delivers what the previous one posted; a round without events ends it.
        for (int round = 0; round < 50; ++round) {
            counter.m_events = 0;
            QCoreApplication::processEvents();
            if (counter.m_events == 0)
                break;
        }
        QCoreApplication::instance()->removeEventFilter(&counter);
    }

    bool eventFilter(QObject*, QEvent*) override
    {
        ++m_events;
        return false;
    }

private:
    int m_events = 0;
};

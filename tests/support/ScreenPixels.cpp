/*
 * Shows the widget's window, waits until it is exposed, repaints it, then cuts the widget's
 * rectangle, in window coordinates, out of a screen grab.
 */
#include "ScreenPixels.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

QImage shownOnScreen(QWidget& part)
{
    QWidget* window = part.window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    window->repaint();
    const QRect area(part.mapTo(window, QPoint()), part.size());
    return window->screen()->grabWindow(window->winId()).toImage().copy(area);
}

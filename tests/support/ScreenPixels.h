#pragma once

#include <QImage>

class QWidget;

// What the window system shows of `part` (a widget or one of its children) once its window has
// been painted: the whole window is shown, painted afresh and grabbed from the screen. A null
// image when the window did not appear.
QImage shownOnScreen(QWidget& part);

#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace PushButtons {

// A push button named for lookups; it never becomes the default on focus alone, so only the
// window's own rules decide which button Return presses.
QPushButton* make(QWidget* parent, const QString& objectName, const QString& caption, bool bold = false);

} // namespace PushButtons

#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace Labels {

// A label in the bold face of the window's font, as the editor's headings and fields use.
QLabel* bold(const QString& text, QWidget* parent);

} // namespace Labels

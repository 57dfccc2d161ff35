#pragma once

class QKeyEvent;
class QPushButton;
class QWidget;

// The default button of a window that is not a dialog: the one Return presses. A dialog has
// this built in; a main window needs it done by hand.
namespace DefaultButton {

// Makes the button the window's only default button.
void make(QPushButton* button);

// Presses the window's default button when the key is Return or Enter. True when it did.
bool handleReturn(QWidget* window, QKeyEvent* event);

} // namespace DefaultButton

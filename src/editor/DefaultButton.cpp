/*
 * Gives a main window the Return-presses-default behaviour of a dialog: make clears the default
 * flag on every other push button in the window, and handleReturn clicks the first default button
 * found that is enabled and visible.
 */
#include "editor/DefaultButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace DefaultButton {

void make(QPushButton* button)
{
    for (QPushButton* other : button->window()->findChildren<QPushButton*>()) {
        if (other != button)
            other->setDefault(false);
    }
    button->setDefault(true);
}

bool handleReturn(QWidget* window, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Any modifier except the keypad one makes the key pass, so keypad Enter counts but
    // Shift+Return does not.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace DefaultButton

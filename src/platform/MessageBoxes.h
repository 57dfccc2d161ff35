#pragma once

#include <QString>
#include <QStringList>

// Modal questions and notices to the user.
class MessageBoxes
{
public:
    enum class Icon
    {
        None,
        Note,
        Caution,
        Stop,
        Question
    };

    // A message dialog with buttons of its own. Buttons are listed left to right as the
    // caller names them; defaultButton indexes that list, and so does cancelButton: the button
    // that Escape and the window's close box press (-1: neither leaves the dialog).
    struct Dialog
    {
        QString text;
        QString explanation;
        Icon icon = Icon::None;
        QStringList buttons;
        int defaultButton = 0;
        int cancelButton = -1;
        QString title;
    };

    virtual ~MessageBoxes() = default;

    // A notice with a single "OK" button.
    virtual void message(const QString& text) = 0;
    // Caution icon, "OK" and "Cancel", "Cancel" the default. True when "OK" was pressed.
    virtual bool confirm(const QString& text) = 0;
    // Returns the index of the button pressed, or -1 when the dialog was left otherwise.
    virtual int choose(const Dialog& dialog) = 0;
    virtual void beep() = 0;
};

/*
 * Declares the Qt implementation of the program's message, confirmation, choice and beep calls.
 */
#pragma once

#include "platform/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes
{
public:
    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    int choose(const Dialog& dialog) override;
    void beep() override;
};

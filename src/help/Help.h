#pragma once

#include "shell/MenuCommandHandler.h"

#include <QMainWindow>

class QTextEdit;
class WindowRegistry;

// "Vorello Help": the help text in one scrolling text area. The user may type into it; what is
// typed lasts until the window closes and is never stored.
class Help : public QMainWindow, public MenuCommandHandler
{
    Q_OBJECT

public:
    Help();

    QTextEdit* TextArea1() const { return m_text; }

    // "Print Help" while this window is in front.
    bool handleMenuCommand(const QString& itemName) override;

    // Prints the text of the help window (made for the purpose when it is not open), a footer
    // with the page number and the print time on every page, then closes the help window,
    // printed or cancelled.
    static void printHelp(WindowRegistry& windows);

private:
    QTextEdit* m_text = nullptr;
};

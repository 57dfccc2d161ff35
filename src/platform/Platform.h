#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBoxes.h"
#include "platform/PrintService.h"

#include <memory>

// The services that reach outside the program. Each is the real Qt implementation until a
// test replaces it.
class Platform
{
public:
    static MessageBoxes& messageBoxes();
    static PrintService& printService();
    static Desktop& desktop();
    static KeyboardState& keyboard();
    static Clock& clock();
    static FileDialogs& fileDialogs();

    static void setMessageBoxes(std::unique_ptr<MessageBoxes> service);
    static void setPrintService(std::unique_ptr<PrintService> service);
    static void setDesktop(std::unique_ptr<Desktop> service);
    static void setKeyboard(std::unique_ptr<KeyboardState> service);
    static void setClock(std::unique_ptr<Clock> service);
    static void setFileDialogs(std::unique_ptr<FileDialogs> service);

    // Back to the real implementations.
    static void reset();
};

#pragma once

#include <QString>

// A window that handles menu commands of its own. A chosen menu item goes first to the front
// window's handler, then to the application's.
class MenuCommandHandler
{
public:
    virtual ~MenuCommandHandler() = default;
    // Returns true when the window handled the item.
    virtual bool handleMenuCommand(const QString& itemName) = 0;
};

#pragma once

#include "platform/PageSurface.h"
#include "platform/PrintProgress.h"

#include <memory>

// The system's print dialog.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // Shows the print dialog; returns the surface to print on, or nothing when cancelled.
    // The pages go to the printer when the surface is destroyed.
    virtual std::unique_ptr<PageSurface> openPrintDialog() = 0;
    // What shows a long job's progress with a Cancel button; nothing when no one is told.
    virtual std::unique_ptr<PrintProgress> openProgress() { return nullptr; }
};

/*
 * Keeps the one application pointer that instance() returns, until setInstance replaces or clears
 * it.
 */
#include "shell/ApplicationPort.h"

namespace {
ApplicationPort* s_instance = nullptr;
} // namespace

ApplicationPort* ApplicationPort::instance()
{
    return s_instance;
}

void ApplicationPort::setInstance(ApplicationPort* application)
{
    s_instance = application;
}

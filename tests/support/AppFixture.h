#pragma once

#include "TestEnvironment.h"
#include "app/App.h"

#include <memory>

// A fresh application over a fresh TestEnvironment for each test function of a widget test.
class AppFixture
{
protected:
    // From init(): the environment, then the application, whose quit only stops nothing.
    void setUpApp();
    // From cleanup(): the application goes, and every window with it; none may be left over.
    void tearDownApp();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<App> m_app;
};

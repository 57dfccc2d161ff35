/*
 * Builds the application over a fresh test environment for each widget test and tears both down,
 * failing the test if any top-level window outlives the application.
 */
#include "AppFixture.h"

#include <QtTest>

void AppFixture::setUpApp()
{
    m_env = std::make_unique<TestEnvironment>();
    m_app = std::make_unique<App>();
    m_app->setQuitHandler([] {});
}

void AppFixture::tearDownApp()
{
    m_app.reset();
    const bool noWindowLeft = TestEnvironment::liveTopLevelWindows().isEmpty();
    m_env.reset();
    QVERIFY2(noWindowLeft, "a top-level window outlived the application");
}

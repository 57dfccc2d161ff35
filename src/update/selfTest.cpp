/*
 * Builds the fixed-size Self Test window: a row showing the running version's long text, and a
 * default button that opens the update window. The constructor lays out the widgets and connects
 * the button. It then fills the version label through StaticText2_Open, which reads the
 * process-wide update-check settings, so a version set by a test is shown.
 */
#include "update/selfTest.h"

#include "shell/ApplicationPort.h"
#include "shell/MenuBars.h"
#include "shell/WindowRegistry.h"
#include "update/UpdateCheckSettings.h"
#include "update/updateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

selfTest::selfTest()
{
    setObjectName(QStringLiteral("selfTest"));
    setWindowTitle(QStringLiteral("Self Test"));
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBars::addCommands(this, MenuBars::Kind::MenuBar1);

    auto* layout = new QVBoxLayout(this);
    auto* versionRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Version:"), this);
    caption->setObjectName(QStringLiteral("StaticText1"));
    // This placeholder is replaced by StaticText2_Open before the constructor returns.
    m_version = new QLabel(QStringLiteral("0.0.0"), this);
    m_version->setObjectName(QStringLiteral("StaticText2"));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text, so the version string is never read as markup.
    m_version->setTextFormat(Qt::PlainText);
    versionRow->addWidget(caption);
    versionRow->addWidget(m_version, 1);
    layout->addLayout(versionRow);

    m_check = new QPushButton(QStringLiteral("Check for Updates"), this);
    m_check->setObjectName(QStringLiteral("PushButton1"));
    m_check->setAccessibleName(m_check->text());
    m_check->setDefault(true);
    layout->addWidget(m_check, 0, Qt::AlignRight);
    setFixedSize(300, 100);

    connect(m_check, &QPushButton::clicked, this, &selfTest::PushButton1_Action);
    StaticText2_Open();
    caption->setAccessibleName(caption->text());
}

void selfTest::StaticText2_Open()
{
    // Read from current() rather than AppVersion::running(), so a running version set by a test is
    // the one displayed. The accessible name follows the text.
    m_version->setText(UpdateCheckSettings::current().running.longVersion);
    m_version->setAccessibleName(m_version->text());
}

void selfTest::PushButton1_Action()
{
    // The update window closes this one as it opens.
    ApplicationPort::instance()->windows().showWindow<updateWindow>();
}

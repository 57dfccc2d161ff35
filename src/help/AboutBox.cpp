/*
 * Builds a fixed-size about dialog from plain-text labels and two push buttons, then fills in the
 * running version. The constructor stacks the name, a version row, the credit lines and a button
 * row. Each button is wired to a slot that hands a mailto or web address to the platform's desktop
 * service. The version label starts with a placeholder that StaticText4_Open overwrites from
 * AppVersion as the last step of construction.
 */
#include "help/AboutBox.h"

#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "shell/MenuBars.h"
#include "update/AppVersion.h"
#include "update/ProductInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Plain text makes names containing markup characters show literally; a pointSize of 0 or less
// keeps the default font, as the credit block does.
QLabel* label(QWidget* parent, const QString& objectName, const QString& text, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    if (pointSize > 0)
        label->setFont(QFont(QStringLiteral("Arial"), pointSize));
    return label;
}

} // namespace

AboutBox::AboutBox()
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About..."));
    // The dialog frees itself once closed, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBars::addCommands(this, MenuBars::Kind::MenuBar1);

    auto* layout = new QVBoxLayout(this);
    QLabel* name = label(this, QStringLiteral("StaticText1"), QStringLiteral("Vorello"), 30);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(label(this, QStringLiteral("StaticText3"), QStringLiteral("Version:"), 12));
    m_version = label(this, QStringLiteral("StaticText4"), QStringLiteral("0.0.0"), 12);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versionRow->addWidget(m_version, 1);
    layout->addLayout(versionRow);

    const QStringList credits
        = { QStringLiteral("Developed by"), QString::fromUtf8(ProductInfo::developerName), QString(),
              QStringLiteral("Sr. Beta Tester"), QString::fromUtf8(ProductInfo::betaTesterName) };
    // The empty entry in credits becomes a blank line between the two credit blocks once the list
    // is joined.
    QLabel* creditLines = label(this, QStringLiteral("StaticText2"), credits.join(QLatin1Char('\n')), 0);
    creditLines->setAlignment(Qt::AlignCenter);
    layout->addWidget(creditLines, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* mail
        = PushButtons::make(this, QStringLiteral("PushButton1"), QStringLiteral("Email Author"));
    QPushButton* web
        = PushButtons::make(this, QStringLiteral("PushButton2"), QStringLiteral("Visit Web Site"));
    for (QPushButton* button : { mail, web }) {
        button->setAccessibleName(button->text());
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The size is fixed after all widgets are added, so the layout cannot grow the dialog beyond
    // 264 by 262.
    setFixedSize(264, 262);

    connect(mail, &QPushButton::clicked, this, &AboutBox::PushButton1_Action);
    connect(web, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
    StaticText4_Open();
}

void AboutBox::StaticText4_Open()
{
    m_version->setText(AppVersion::running().longVersion);
    // The accessible name is reset along with the text, so assistive tools report the real version
    // rather than the placeholder.
    m_version->setAccessibleName(m_version->text());
}

void AboutBox::PushButton1_Action()
{
    Platform::desktop().openUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromUtf8(ProductInfo::authorEmail)));
}

void AboutBox::PushButton2_Action()
{
    Platform::desktop().openUrl(QUrl(QString::fromUtf8(ProductInfo::webSite)));
}

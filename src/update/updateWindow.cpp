/*
 * Shows a status line, a busy bar and a Cancel button, and as soon as it is built asks an
 * UpdateClient it owns for the update document. The client's pageReceived and error signals drive
 * the rest. An empty answer closes the window quietly. An answer without a CurrentVersion value,
 * or a client error, ends in a beep, a communication-error message and close(). A current version
 * is reported in a message. A newer one is offered through askUpgrade, whose chosen button decides
 * whether a browser opens and whether the window closes.
 */
#include "update/updateWindow.h"

#include "platform/Platform.h"
#include "shell/ApplicationPort.h"
#include "shell/MenuBars.h"
#include "shell/WindowRegistry.h"
#include "update/ProductInfo.h"
#include "update/UpdateCheckSettings.h"
#include "update/UpdateClient.h"
#include "update/UpdateDocument.h"
#include "update/selfTest.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

updateWindow::updateWindow()
{
    setObjectName(QStringLiteral("updateWindow"));
    setWindowTitle(QStringLiteral("Update"));
    // Each close() below therefore also destroys the window and, as their parent, the label, bar,
    // button and client made in this constructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    MenuBars::addCommands(this, MenuBars::Kind::MenuBar1);

    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(QStringLiteral("Checking for updates..."), this);
    m_status->setObjectName(QStringLiteral("StaticText1"));
    QFont font = m_status->font();
    font.setPointSize(12);
    m_status->setFont(font);
    m_status->setAccessibleName(m_status->text());
    layout->addWidget(m_status);

    m_activity = new QProgressBar(this);
    m_activity->setObjectName(QStringLiteral("ProgressBar1"));
    m_activity->setTextVisible(false);
    // The bar shows no text of its own, so its accessible name borrows the status line's starting
    // text; later status changes rename only the label.
    m_activity->setAccessibleName(m_status->text());
    layout->addWidget(m_activity);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PushButton1"));
    m_cancel->setAccessibleName(m_cancel->text());
    // As the default button, Cancel takes Enter while the check runs.
    m_cancel->setDefault(true);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    setFixedSize(320, 120);

    m_client = new UpdateClient(this);
    m_client->setObjectName(QStringLiteral("hp"));
    connect(m_client, &UpdateClient::pageReceived, this, &updateWindow::hp_PageReceived);
    connect(m_client, &UpdateClient::error, this, &updateWindow::hp_Error);
    connect(m_cancel, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);
    // Called after the connections are made, so no reply or error can arrive before a slot is
    // listening.
    Event_Open();
}

void updateWindow::Event_Open()
{
    // No measurable progress: the bar only shows that something is going on.
    m_activity->setRange(0, 0);
    const UpdateCheckSettings& settings = UpdateCheckSettings::current();
    // Address and time limit both come from the current settings, so tests can point the check at
    // a server of their own.
    m_client->get(settings.address, settings.timeLimitMs);
    // Without an application instance the version window is left alone; with one, an open selfTest
    // window is closed when the check starts.
    if (ApplicationPort* application = ApplicationPort::instance()) {
        if (selfTest* versionWindow = application->windows().existing<selfTest>())
            versionWindow->close();
    }
}

void updateWindow::hp_PageReceived(const QString& body, int httpStatus)
{
    // An empty body closes the window without any message, whatever the HTTP status.
    if (body.isEmpty()) {
        close();
        return;
    }
    // An answer that is no update document (a server's error page, a portal's login page, a
    // document cut short) would otherwise offer a "new version" without a number.
    if (!UpdateDocument::hasValue(body, QStringLiteral("CurrentVersion"))) {
        reportCommunicationError(httpStatus);
        return;
    }
    const QString version = UpdateDocument::returnValue(body, QStringLiteral("CurrentVersion"));
    const QString description = UpdateDocument::returnValue(body, QStringLiteral("Description"));
    const bool freeUpgrade
        = UpdateDocument::isFreeUpgrade(UpdateDocument::returnValue(body, QStringLiteral("Free")));
    // Hidden before any message appears, since from here on the check is no longer running.
    m_activity->hide();

    if (UpdateDocument::isCurrent(version, UpdateCheckSettings::current().running)) {
        m_status->setText(QStringLiteral("This version is current."));
        m_status->setAccessibleName(m_status->text());
        // repaint() draws the new text at once instead of waiting for the event loop, so it is
        // visible before the message is shown.
        m_status->repaint();
        Platform::messageBoxes().message(
            QStringLiteral("You are using the current version. No update is available."));
        close();
        return;
    }
    // The update document names no download address.
    askUpgrade(version, description, QString(), freeUpgrade);
}

void updateWindow::hp_Error(int code)
{
    reportCommunicationError(code);
}

// Shared by two paths: a malformed answer passes its HTTP status, a client error its own code;
// UpdateDocument turns either into the message text.
void updateWindow::reportCommunicationError(int code)
{
    Platform::messageBoxes().beep();
    Platform::messageBoxes().message(UpdateDocument::communicationErrorMessage(code));
    close();
}

void updateWindow::askUpgrade(
    const QString& version, const QString& description, const QString& downloadAddress, bool freeUpgrade)
{
    // The enumerators follow the order of dialog.buttons (GoToWebsite 0, Cancel 1, Action 2), so
    // the value returned by choose() maps straight onto a caption.
    enum Button
    {
        GoToWebsite,
        Cancel,
        Action
    };
    MessageBoxes::Dialog dialog;
    dialog.title = QStringLiteral("New version available!");
    dialog.text = UpdateDocument::newVersionMessage(
        version, UpdateCheckSettings::current().running.shortVersion, freeUpgrade);
    dialog.explanation = description;
    dialog.icon = MessageBoxes::Icon::Question;
    dialog.buttons = { QStringLiteral("Go to Website"), QStringLiteral("Cancel"), QStringLiteral("OK") };
    dialog.defaultButton = Action;
    dialog.cancelButton = Cancel;
    const QUrl webSite(QString::fromUtf8(ProductInfo::webSite));

    switch (Platform::messageBoxes().choose(dialog)) {
    case Action:
        // An empty downloadAddress, as hp_PageReceived always passes, sends the user to the web
        // site.
        Platform::desktop().openUrl(downloadAddress.isEmpty() ? webSite : QUrl(downloadAddress));
        close();
        break;
    case GoToWebsite:
        // The window stays; its "Cancel" closes it.
        Platform::desktop().openUrl(webSite);
        break;
    // Cancel, and any other result, closes the window without opening anything.
    default:
        close();
        break;
    }
}

void updateWindow::PushButton1_Action()
{
    close();
}

/*
 * Runs one web-page recipe import as an object that deletes itself. The constructor starts the
 * fetch through WebPageClient and shows a busy, application-modal progress dialog. Three paths
 * lead to end(): cancelling the dialog, the client's failure signal, or read(), which parses the
 * page and hands any recipes to the preview. end() closes the progress dialog, schedules deletion,
 * shows any message and emits finished.
 */
#include "import/WebPageImport.h"

#include "import/RecipeFiles.h"
#include "import/RecipeImportCommand.h"
#include "import/WebPageClient.h"
#include "platform/Platform.h"

#include <QProgressDialog>

namespace {

// Shared by every import; only fetches started after setTimeLimitMs are affected, since the
// constructor reads it once.
int s_timeLimitMs = FetchRequest::defaultTimeLimitMs;

} // namespace

int WebPageImport::timeLimitMs()
{
    return s_timeLimitMs;
}

void WebPageImport::setTimeLimitMs(int milliseconds)
{
    s_timeLimitMs = milliseconds;
}

WebPageImport* WebPageImport::start(const QUrl& address, QWidget* previewParent, QWidget* progressParent)
{
    return new WebPageImport(address, previewParent, progressParent ? progressParent : previewParent);
}

WebPageImport::WebPageImport(const QUrl& address, QWidget* previewParent, QWidget* progressParent)
    : QObject(progressParent) // a window that goes takes its fetch along
    , m_address(address)
    , m_previewParent(previewParent)
    , m_client(new WebPageClient(this))
{
    m_progress = new QProgressDialog(progressParent);
    m_progress->setObjectName(QStringLiteral("WebPageProgress"));
    m_progress->setWindowTitle(QStringLiteral("Import from Web Page"));
    m_progress->setLabelText(QStringLiteral("Fetching \u201C%1\u201D...").arg(address.toDisplayString()));
    m_progress->setCancelButtonText(QStringLiteral("Cancel"));
    // A range of 0 to 0 shows a busy bar instead of a percentage, since the page's size is not
    // known ahead.
    m_progress->setRange(0, 0);
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    // Closing frees the dialog; m_progress is a QPointer, so it reads null afterwards.
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    // Escape and the close box cancel as well.
    connect(m_progress, &QProgressDialog::canceled, this, [this] {
        m_client->cancel();
        end(false);
    });
    connect(m_client, &WebPageClient::pageFetched, this, &WebPageImport::read);
    connect(m_client, &WebPageClient::failed, this,
        [this](const QUrl&, const QString& message) { end(false, message); });
    m_client->get(address, s_timeLimitMs);
    m_progress->show();
}

void WebPageImport::read(const QUrl& address, const QByteArray& page)
{
    RecipeFiles::Reading reading;
    RecipeFiles::readWebPage(page, address, QString(), reading);
    if (reading.recipes.isEmpty()) {
        // value(0) gives an empty string when no error was recorded, and then end() shows no
        // message box.
        end(false, reading.errors.value(0));
        return;
    }
    // The progress dialog goes before the preview opens in its place.
    closeProgress();
    RecipeImportCommand::showPreview(std::move(reading.recipes), {}, m_previewParent);
    end(true);
}

void WebPageImport::closeProgress()
{
    if (!m_progress)
        return;
    // Disconnected before closing, so that the close cannot come back through the canceled handler
    // and end the import a second time.
    m_progress->disconnect(this);
    m_progress->close();
    m_progress = nullptr;
}

void WebPageImport::end(bool previewShown, const QString& message)
{
    closeProgress();
    // Deletion is only queued, so the object stays valid while the message is shown and finished
    // is emitted.
    deleteLater();
    if (!message.isEmpty())
        Platform::messageBoxes().message(message);
    Q_EMIT finished(previewShown);
}

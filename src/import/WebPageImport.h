#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QProgressDialog;
class QWidget;
class WebPageClient;

// A recipe import from a web address (typed in "Import from Web Page" or dropped on the
// catalogue): the page is fetched while a progress dialog with "Cancel" is shown, its recipe data
// read, and the import preview opened on the recipes, each naming the address as its file. A page
// that cannot be fetched or holds no recipe is told of, and nothing changes; "Cancel" stops the
// request and changes nothing. The object deletes itself when it is done.
class WebPageImport : public QObject
{
    Q_OBJECT

public:
    // The preview belongs to `previewParent`; the progress dialog to `progressParent`, or to
    // `previewParent` when none is given.
    static WebPageImport* start(
        const QUrl& address, QWidget* previewParent, QWidget* progressParent = nullptr);

    // The time limit of each fetch (30 seconds unless a test lowers it).
    static int timeLimitMs();
    static void setTimeLimitMs(int milliseconds);

Q_SIGNALS:
    // Once, at the end: `previewShown` when recipes were found and went to the preview.
    void finished(bool previewShown);

private:
    WebPageImport(const QUrl& address, QWidget* previewParent, QWidget* progressParent);

    void read(const QUrl& address, const QByteArray& page);
    void closeProgress();
    void end(bool previewShown, const QString& message = QString());

    QUrl m_address;
    QPointer<QWidget> m_previewParent;
    QPointer<QProgressDialog> m_progress;
    WebPageClient* m_client = nullptr;
};

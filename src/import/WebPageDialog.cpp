/*
 * A dialog for importing a recipe from a web address or from saved page files. Import checks the
 * typed address with WebPageClient and starts a WebPageImport, closing the dialog only once a
 * preview is shown. Open Saved Page closes it and hands the chosen files to RecipeImportCommand.
 */
#include "import/WebPageDialog.h"

#include "import/RecipeImportCommand.h"
#include "import/WebPageClient.h"
#include "import/WebPageImport.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Where the file dialog opens: the folder of the last pages opened in this run.
QString& lastFolder()
{
    // A function-local static: the folder lasts for the whole run, starts at the home folder and
    // is shared by every instance of the dialog.
    static QString folder = QDir::homePath();
    return folder;
}

} // namespace

WebPageDialog::WebPageDialog()
{
    setObjectName(QStringLiteral("WebPageDialog"));
    setWindowTitle(QStringLiteral("Import from Web Page"));

    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Address of a web page with a recipe:"), this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("Address"));
    m_address->setPlaceholderText(QStringLiteral("https://"));
    m_address->setMinimumWidth(420);
    label->setBuddy(m_address);
    auto* openSaved
        = PushButtons::make(this, QStringLiteral("OpenSavedPage"), QStringLiteral("Open Saved Page..."));
    auto* cancel = PushButtons::make(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    m_import = PushButtons::make(this, QStringLiteral("ImportButton"), QStringLiteral("Import"));
    // As the default button, it makes Enter in the address field start the import.
    m_import->setDefault(true);

    layout->addWidget(label, 0, 0);
    layout->addWidget(m_address, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openSaved);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_import);
    layout->addLayout(buttons, 2, 0);

    connect(m_import, &QPushButton::clicked, this, &WebPageDialog::Import_Action);
    connect(openSaved, &QPushButton::clicked, this, &WebPageDialog::OpenSavedPage_Action);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void WebPageDialog::Import_Action()
{
    QString problem;
    const QUrl address = WebPageClient::addressFromText(m_address->text(), problem);
    if (address.isEmpty()) {
        Platform::messageBoxes().message(problem);
        return;
    }
    m_address->setText(address.toString());
    WebPageImport* import = WebPageImport::start(address, m_previewParent, this);
    // When no preview is shown, the dialog stays open so the address can be changed and tried
    // again.
    connect(import, &WebPageImport::finished, this, [this](bool previewShown) {
        if (previewShown)
            close();
    });
}

void WebPageDialog::OpenSavedPage_Action()
{
    const QStringList paths
        = Platform::fileDialogs().openFileNames(this, QStringLiteral("Choose Saved Web Pages"), lastFolder(),
            QStringLiteral("Web pages (*.html *.htm *.json);;All files (*)"));
    // An empty list means the file dialog was cancelled, and this dialog stays open.
    if (paths.isEmpty())
        return;
    // Only the folder of the first chosen file is remembered.
    lastFolder() = QFileInfo(paths.first()).absolutePath();
    close();
    RecipeImportCommand::importFiles(paths, m_previewParent);
}

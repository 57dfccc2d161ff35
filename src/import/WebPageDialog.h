#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

// "Import from Web Page": the address of a page with a recipe, or "Open Saved Page..." for pages
// saved before. "Import" fetches the page (WebPageImport) and, when the preview opens on its
// recipes, the dialog closes; when the page cannot be fetched or holds no recipe, it stays for
// another address. Shown without a loop of its own.
class WebPageDialog : public QDialog
{
    Q_OBJECT

public:
    WebPageDialog();

    // The window the preview and the saved pages' import belong to (the catalogue).
    void setPreviewParent(QWidget* parent) { m_previewParent = parent; }

    QLineEdit* Address() const { return m_address; }

public Q_SLOTS:
    void Import_Action();
    void OpenSavedPage_Action();

private:
    QLineEdit* m_address = nullptr;
    QPushButton* m_import = nullptr;
    QPointer<QWidget> m_previewParent;
};

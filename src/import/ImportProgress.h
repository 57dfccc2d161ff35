#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an import's writing, with "Cancel": the writing stops after the recipe being
// written, and what was written is kept. Shown application-modal, without a loop of its own;
// closing it is Cancel too.
class ImportProgress : public QDialog
{
    Q_OBJECT

public:
    ImportProgress(int recipeCount, QWidget* parent = nullptr);

    void setWritten(int written);
    // The writing is done and the files are being put into place: nothing is left to cancel.
    void showSaving();
    // Closes it: the import is done.
    void finish();

Q_SIGNALS:
    void cancelRequested();

protected:
    void reject() override;

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_recipeCount = 0;
    bool m_done = false;
};

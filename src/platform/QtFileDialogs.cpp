#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

QString QtFileDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

QStringList QtFileDialogs::openFileNames(
    QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, startFolder, filter);
}

QFileDialog* QtFileDialogs::folderDialog(QWidget* parent, const QString& caption, const QString& startFolder)
{
    auto* dialog = new QFileDialog(parent, caption, startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // A typed path is taken only when the dialog's list holds the folder, so hidden folders
    // are listed: the usual data folder lives in one (~/.config).
    dialog->setFilter(dialog->filter() | QDir::Hidden);
    return dialog;
}

QString QtFileDialogs::existingDirectory(QWidget* parent, const QString& caption, const QString& startFolder)
{
    // The parent may go while the dialog is open, and take the dialog with it.
    const QPointer<QFileDialog> dialog = folderDialog(parent, caption, startFolder);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
    const QStringList folders = chosen ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return folders.isEmpty() ? QString() : folders.first();
}

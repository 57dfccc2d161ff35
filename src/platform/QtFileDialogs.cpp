#include "platform/QtFileDialogs.h"

#include <QFileDialog>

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

QString QtFileDialogs::existingDirectory(QWidget* parent, const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

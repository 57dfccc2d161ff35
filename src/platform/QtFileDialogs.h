#pragma once

#include "platform/FileDialogs.h"

class QFileDialog;

class QtFileDialogs : public FileDialogs
{
public:
    // The dialog that existingDirectory() shows, made and not shown (owned by `parent`, or by the
    // caller without one).
    static QFileDialog* folderDialog(QWidget* parent, const QString& caption, const QString& startFolder);

    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
        const QString& filter) override;
    QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& startFolder) override;
};

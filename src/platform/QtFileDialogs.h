#pragma once

#include "platform/FileDialogs.h"

class QtFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
        const QString& filter) override;
    QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& startFolder) override;
};

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The system's file dialogs.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Asks where to save; returns the chosen path, or an empty text when cancelled.
    virtual QString saveFileName(
        QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
        = 0;
    // Asks for files to open; returns the chosen paths, none when cancelled.
    virtual QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter)
        = 0;
    // Asks for a folder; returns its path, or an empty text when cancelled.
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& startFolder)
        = 0;
};

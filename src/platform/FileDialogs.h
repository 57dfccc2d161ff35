#pragma once

#include <QString>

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
};

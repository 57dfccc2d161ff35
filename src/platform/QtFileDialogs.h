#pragma once

#include "platform/FileDialogs.h"

class QtFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
        const QString& filter) override;
};

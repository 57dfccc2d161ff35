#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

// Answers file dialogs from a queue (an empty answer, or nothing queued, is a cancel) and
// records the suggested paths.
class FakeFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget*, const QString&, const QString& suggestedPath, const QString&) override
    {
        suggestedPaths.append(suggestedPath);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QStringList suggestedPaths;
};

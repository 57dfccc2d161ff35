#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

// Answers file dialogs from a queue (an empty answer, or nothing queued, is a cancel) and
// records the suggested paths. An answer to an open dialog may name several files, separated
// by newlines.
class FakeFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget*, const QString&, const QString& suggestedPath, const QString&) override
    {
        suggestedPaths.append(suggestedPath);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList openFileNames(QWidget*, const QString&, const QString& startFolder, const QString&) override
    {
        suggestedPaths.append(startFolder);
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        return answer.isEmpty() ? QStringList() : answer.split(QLatin1Char('\n'));
    }

    QString existingDirectory(QWidget*, const QString&, const QString& startFolder) override
    {
        suggestedPaths.append(startFolder);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QStringList suggestedPaths;
};

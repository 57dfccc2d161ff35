#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QString>

// A module the program loads when it first needs it: its file, where installing puts it relative
// to the program's folder (the build tree has the same layout) unless a test points elsewhere,
// and a symbol resolved from it. A loaded module is never unloaded.
class ModuleFile
{
public:
    explicit ModuleFile(const char* pathFromProgram)
        : m_pathFromProgram(pathFromProgram)
    {
    }

    QString path() const
    {
        if (!m_path.isEmpty())
            return m_path;
        return QDir::cleanPath(
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(m_pathFromProgram));
    }
    // Empty restores the installed place.
    void setPath(const QString& path) { m_path = path; }

    // Nothing, with the reason in `error`, when the module or the symbol cannot be had.
    QFunctionPointer resolve(const char* symbol, QString& error) const
    {
        QLibrary module(path());
        const QFunctionPointer found = module.resolve(symbol);
        if (!found)
            error = module.errorString();
        return found;
    }

    // The same, resolved once per place of the module: after setPath() it is looked up again.
    // Nothing, after a warning with the reason, when it cannot be had.
    QFunctionPointer resolveOnce(const char* symbol)
    {
        const QString current = path();
        Resolved& resolved = m_resolved[QByteArray(symbol)];
        if (!resolved.function || resolved.path != current) {
            QString problem;
            resolved.function = resolve(symbol, problem);
            resolved.path = current;
            if (!resolved.function)
                qWarning("Vorello: the module %s could not be loaded: %s", qPrintable(current),
                    qPrintable(problem));
        }
        return resolved.function;
    }

private:
    struct Resolved
    {
        QString path;
        QFunctionPointer function = nullptr;
    };

    const char* m_pathFromProgram;
    QString m_path;
    QHash<QByteArray, Resolved> m_resolved;
};

#pragma once

#include "FakeDesktop.h"
#include "FakeFileDialogs.h"
#include "FakeMessageBoxes.h"
#include "FakePrintService.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

// A fresh world for one test: an empty temporary data folder, test doubles for every platform
// service and Module1 back at its start values. Undone when destroyed.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString dataPath() const { return m_dir.path(); }
    QString filePath(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    void writeLines(const QString& name, const QStringList& lines) const;
    QByteArray readFile(const QString& name) const;
    QStringList readLines(const QString& name) const; // split on LF, no trailing empty line
    bool exists(const QString& name) const;

    FakeMessageBoxes& messages() const { return *m_messages; }
    FakePrintService& printer() const { return *m_printer; }
    FakeDesktop& desktop() const { return *m_desktop; }
    FakeKeyboard& keyboard() const { return *m_keyboard; }
    FakeClock& clock() const { return *m_clock; }
    FakeFileDialogs& fileDialogs() const { return *m_fileDialogs; }

    // Top-level windows still alive (after pending deletions ran).
    static QList<QWidget*> liveTopLevelWindows();

private:
    QTemporaryDir m_dir;
    FakeMessageBoxes* m_messages;
    FakePrintService* m_printer;
    FakeDesktop* m_desktop;
    FakeKeyboard* m_keyboard;
    FakeClock* m_clock;
    FakeFileDialogs* m_fileDialogs;
};

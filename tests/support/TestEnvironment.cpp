/*
 * Sets up six test doubles: message boxes, printing, desktop, keyboard, clock and file dialogs. It
 * keeps raw pointers to them for the accessors and hands their ownership to Platform. The
 * destructor resets the update check settings, Platform, the data folder and Module1. The file
 * helpers read and write by name inside the temporary data folder.
 */
#include "TestEnvironment.h"

#include "platform/Platform.h"
#include "shell/Module1.h"
#include "storage/DataFolder.h"
#include "update/UpdateCheckSettings.h"

#include <QApplication>
#include <QFile>

TestEnvironment::TestEnvironment()
{
    // Set first, so that everything set up afterwards sees the temporary folder.
    DataFolder::setPath(m_dir.path());
    auto messages = std::make_unique<FakeMessageBoxes>();
    auto printer = std::make_unique<FakePrintService>();
    auto desktop = std::make_unique<FakeDesktop>();
    auto keyboard = std::make_unique<FakeKeyboard>();
    auto clock = std::make_unique<FakeClock>();
    // Pointers are taken before ownership moves to Platform, because the unique pointers are empty
    // afterwards.
    m_messages = messages.get();
    m_printer = printer.get();
    m_desktop = desktop.get();
    m_keyboard = keyboard.get();
    m_clock = clock.get();
    // A fixed time, so results do not depend on when a test runs.
    m_clock->current = QDateTime(QDate(2026, 12, 12), QTime(9, 30));
    Platform::setMessageBoxes(std::move(messages));
    Platform::setPrintService(std::move(printer));
    Platform::setDesktop(std::move(desktop));
    Platform::setKeyboard(std::move(keyboard));
    Platform::setClock(std::move(clock));
    auto fileDialogs = std::make_unique<FakeFileDialogs>();
    m_fileDialogs = fileDialogs.get();
    Platform::setFileDialogs(std::move(fileDialogs));
    Module1::reset();
    // No test reaches the internet: an update check that a test does not point at a server of
    // its own is refused at once.
    UpdateCheckSettings::current().address = QUrl(QStringLiteral("http://127.0.0.1:9/Updates/vorello.xml"));
}

TestEnvironment::~TestEnvironment()
{
    UpdateCheckSettings::reset();
    Platform::reset();
    DataFolder::resetToDefault();
    Module1::reset();
}

QString TestEnvironment::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

void TestEnvironment::writeFile(const QString& name, const QByteArray& content) const
{
    QFile file(filePath(name));
    // A file that cannot be opened is skipped without a sign.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void TestEnvironment::writeLines(const QString& name, const QStringList& lines) const
{
    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    writeFile(name, content);
}

QByteArray TestEnvironment::readFile(const QString& name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList TestEnvironment::readLines(const QString& name) const
{
    QString text = QString::fromUtf8(readFile(name));
    // One trailing LF is dropped, so "a\nb\n" reads back as two lines; an empty or missing file
    // gives no lines rather than one empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

bool TestEnvironment::exists(const QString& name) const
{
    return QFile::exists(filePath(name));
}

QList<QWidget*> TestEnvironment::liveTopLevelWindows()
{
    // Runs pending deleteLater calls first, so windows already closed and scheduled for deletion
    // are not counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Menus are top-level widgets too, but they are left out.
        if (widget->isWindow() && !widget->inherits("QMenu"))
            windows.append(widget);
    }
    return windows;
}

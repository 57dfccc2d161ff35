#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// The real program (or a driver built like it) started as a process for a test, in a world of
// its own: its own HOME, XDG_CONFIG_HOME (HOME/.config, the default data folder) and
// XDG_RUNTIME_DIR (where its single-instance socket goes), without the tester's
// VORELLO_DATA_FOLDER, session manager or display unless the test sets them. Every program it
// started and that still runs is killed when it goes.
class TestProgram
{
public:
    enum class Display
    {
        None, // no display at all: what the command line runs with in a terminal
        Offscreen, // windows, drawn nowhere
        X11, // the X server the test itself runs under (DISPLAY, XAUTHORITY)
    };

    // A temporary home with an empty preferences folder, removed when the helper goes.
    TestProgram();
    // A home the test made and keeps, as it is.
    explicit TestProgram(const QString& home);
    ~TestProgram();

    QString home() const { return m_home; }
    QString configPath() const; // the default data folder
    QString runtimePath() const { return m_runtime.path(); }

    void setDisplay(Display display) { m_display = display; }
    // Set after everything else: a test may give any variable, VORELLO_DATA_FOLDER too.
    void setVariable(const QString& name, const QString& value) { m_variables.insert(name, value); }
    // Where the program starts; HOME unless set.
    void setWorkingFolder(const QString& folder) { m_workingFolder = folder; }
    QProcessEnvironment environment() const;

    // Vorello with these arguments, or another program of the build (a driver) in the same world.
    QProcess* start(const QStringList& arguments = {});
    QProcess* start(const QString& program, const QStringList& arguments);
    // Prepares a process the test owns, so that it can watch it start and end with its own event
    // loop; the test calls process.start(TestProgram::vorello(), ...).
    void prepare(QProcess& process) const;
    static QString vorello();

    // The process holds the lock of the data folder, i.e. got past its start-up checks; false
    // when it ended first or took longer than the time given.
    static bool waitForLock(QProcess* process, const QString& dataFolder, int milliseconds = 20000);
    // The process id written in the data folder's lock, empty when there is none.
    static QByteArray lockHolder(const QString& dataFolder);
    // Ends the process with the signal as a desktop session or `kill` would; true when it ended
    // within the time given, else it is killed and false is returned.
    static bool endBySignal(QProcess* process, int signal, int milliseconds = 10000);

private:
    std::unique_ptr<QTemporaryDir> m_ownHome;
    QString m_home;
    QTemporaryDir m_runtime;
    Display m_display = Display::Offscreen;
    QProcessEnvironment m_variables;
    QString m_workingFolder;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

/*
 * Starts the program under test, or another program, as child processes in a controlled
 * environment. That environment has a home folder, temporary unless one is given, its config
 * folder and a runtime folder, with display variables only as chosen. Each process started is
 * owned here and killed when this object is destroyed. Helpers wait for a process to appear in the
 * data folder's lock file, and end a process by a signal with a kill as fallback.
 */
#include "TestProgram.h"

#include "TestConfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

TestProgram::TestProgram()
    : m_ownHome(std::make_unique<QTemporaryDir>())
    , m_home(m_ownHome->path())
{
    QDir().mkpath(configPath());
}

// A given home is used as it is and not created.
TestProgram::TestProgram(const QString& home)
    : m_home(home)
{
}

TestProgram::~TestProgram()
{
    // Processes still running are killed and waited for, so none outlives the test.
    for (const auto& process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

QString TestProgram::configPath() const
{
    return m_home + QStringLiteral("/.config");
}

QProcessEnvironment TestProgram::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variables that could point the child at the tester's own data, session or display are
    // dropped first; the ones wanted are added back below.
    for (const char* name : { "VORELLO_DATA_FOLDER", "SESSION_MANAGER", "XDG_DATA_HOME", "XDG_CACHE_HOME",
             "XDG_STATE_HOME", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    switch (m_display) {
    case Display::None:
        break;
    case Display::Offscreen:
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        break;
    case Display::X11:
        // Only DISPLAY and XAUTHORITY of the test run itself are passed on.
        for (const char* name : { "DISPLAY", "XAUTHORITY" }) {
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        break;
    }
    // Variables set by the test come last, so they override everything above.
    const QStringList names = m_variables.keys();
    for (const QString& name : names)
        environment.insert(name, m_variables.value(name));
    return environment;
}

QString TestProgram::vorello()
{
    return QStringLiteral(VORELLO_BINARY);
}

void TestProgram::prepare(QProcess& process) const
{
    process.setProcessEnvironment(environment());
    // Runs in the home folder unless the test chose another working folder.
    process.setWorkingDirectory(m_workingFolder.isEmpty() ? m_home : m_workingFolder);
}

QProcess* TestProgram::start(const QStringList& arguments)
{
    return start(vorello(), arguments);
}

QProcess* TestProgram::start(const QString& program, const QStringList& arguments)
{
    // Stored before starting, so even a process that fails to start is owned and cleaned up.
    m_processes.push_back(std::make_unique<QProcess>());
    QProcess* process = m_processes.back().get();
    prepare(*process);
    process->start(program, arguments);
    return process;
}

QByteArray TestProgram::lockHolder(const QString& dataFolder)
{
    // Only a regular file is read: a pipe that a test put there would keep it waiting.
    const QString path = dataFolder + QStringLiteral("/vorello.lock");
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    QFile file(path);
    // The first line, trimmed, is what waitForLock compares with the process id.
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

bool TestProgram::waitForLock(QProcess* process, const QString& dataFolder, int milliseconds)
{
    const QByteArray pid = QByteArray::number(process->processId());
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, processing events, until the lock names this process, the process has
    // exited, or the time is up; the lock is checked once more at the end, so one written just as
    // time ran out still counts.
    while (lockHolder(dataFolder) != pid && process->state() != QProcess::NotRunning
        && waited.elapsed() < milliseconds)
        QTest::qWait(20);
    return lockHolder(dataFolder) == pid;
}

bool TestProgram::endBySignal(QProcess* process, int signal, int milliseconds)
{
    // A process that has already ended counts as ended by the signal.
    if (process->state() == QProcess::NotRunning)
        return true;
    ::kill(static_cast<pid_t>(process->processId()), signal);
    if (process->waitForFinished(milliseconds))
        return true;
    // Not ended in time: it is killed, and false tells the test that the signal did not end it.
    process->kill();
    process->waitForFinished();
    return false;
}

/*
 * Decides at start which folder holds the data files, and reads and writes the small file in the
 * preferences folder that remembers a folder the user picked. choose() ranks the command-line
 * option first, then the environment variable, then the remembered file, and otherwise uses the
 * preferences folder. For any folder other than that one, it makes the folder and checks that it
 * can be written to. parse() reads and toBytes() writes a header line, a folder line and any
 * further lines, which remember() carries over unchanged. Problems come back as text: an error
 * that stops the choice, or a notice the run goes on after.
 */
#include "storage/DataFolderChoice.h"

#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString absolute(const QString& base, const QString& path)
{
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Makes the folder and any missing folder above it; empty when it exists afterwards.
QString makeFolder(const QString& folder)
{
    // A dangling link makes exists() false but isSymLink() true, so it is refused here instead of
    // failing in mkdir. A link to a folder has already passed isDir().
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    if (info.exists() || info.isSymLink())
        return QStringLiteral("\u201C%1\u201D is not a folder").arg(native(folder));
    const QString parent = info.absolutePath();
    // Recursion makes the missing folders from the top down: for /a/b/c, /a and /a/b come first.
    // The root is its own parent, which ends the climb.
    if (parent != folder) {
        const QString reason = makeFolder(parent);
        if (!reason.isEmpty())
            return reason;
    }
    // EEXIST is let through because the folder may appear between the check and mkdir; the isDir()
    // test after it decides. The umask reduces 0777.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
        return QStringLiteral("\u201C%1\u201D could not be made: %2")
            .arg(native(folder), TextLines::systemError(errno));
    return QFileInfo(folder).isDir() ? QString()
                                     : QStringLiteral("\u201C%1\u201D is not a folder").arg(native(folder));
}

QString sourceText(DataFolder::Source source, const QString& rememberedFile)
{
    // Completes the words "given ..." in choose()'s error, saying how the folder was chosen.
    switch (source) {
    case DataFolder::Source::CommandLine:
        return QStringLiteral("with %1 on the command line").arg(DataFolderChoice::optionName());
    case DataFolder::Source::Environment:
        return QStringLiteral("by the environment variable %1").arg(DataFolderChoice::environmentVariable());
    case DataFolder::Source::Remembered:
        return QStringLiteral("as the folder remembered in \u201C%1\u201D").arg(native(rememberedFile));
    case DataFolder::Source::Default:
        break;
    }
    return QStringLiteral("as the usual folder");
}

} // namespace

QString DataFolderChoice::helpLine()
{
    return QStringLiteral("%1 DIR  keep Vorello's files in the folder DIR in this run (the environment "
                          "variable %2=DIR does the same)")
        .arg(optionName(), environmentVariable());
}

DataFolderChoice::Choice DataFolderChoice::choose(const QStringList& arguments, const QString& environment,
    const QString& defaultFolder, const QString& currentFolder)
{
    Choice choice;
    const QString rememberedFile = QDir(defaultFolder).filePath(fileName());
    QString given;
    bool optionGiven = false;
    const QString prefix = optionName() + QLatin1Char('=');
    // Index 0 is the program name. Both "option DIR" and "option=DIR" are accepted, and the last
    // one given wins. An option as the final argument leaves `given` empty, which the check below
    // reports.
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == optionName()) {
            optionGiven = true;
            given = i + 1 < arguments.size() ? arguments.at(++i) : QString();
        } else if (arguments.at(i).startsWith(prefix)) {
            optionGiven = true;
            given = arguments.at(i).mid(prefix.size());
        }
    }
    if (optionGiven) {
        choice.source = DataFolder::Source::CommandLine;
        if (given.isEmpty()) {
            choice.error = QStringLiteral("The option %1 needs a folder: vorello %1 DIR").arg(optionName());
            return choice;
        }
        choice.path = absolute(currentFolder, given);
    } else if (!environment.isEmpty()) {
        choice.source = DataFolder::Source::Environment;
        choice.path = absolute(currentFolder, environment);
    } else {
        // The remembered file is read only when neither the option nor the environment named a
        // folder, so a broken file never stops a run that names its folder.
        choice.path = QDir::cleanPath(defaultFolder);
        const Remembered remembered = read(defaultFolder);
        // An unreadable or foreign remembered file is not an error: the usual folder is used and
        // the notice says why.
        if (remembered.status == Remembered::Status::Unreadable) {
            choice.notice = TextLines::readFailureMessage(rememberedFile, remembered.error)
                + QStringLiteral(
                    "\n\nIt names the folder that \u201CData Folder...\u201D chose; Vorello uses "
                    "its usual folder \u201C%1\u201D in this run.")
                      .arg(native(choice.path));
        } else if (remembered.status == Remembered::Status::Foreign) {
            choice.notice
                = QStringLiteral("The file \u201C%1\u201D does not begin with the line \u201C%2\u201D, so "
                                 "Vorello does not know which folder it names. The file was left "
                                 "untouched; Vorello will not write over it while it runs.\n\nVorello "
                                 "uses its usual folder \u201C%3\u201D in this run.")
                      .arg(native(rememberedFile), header(), native(choice.path));
        } else if (!remembered.path.isEmpty()) {
            // A relative remembered path is taken against the preferences folder, not the working
            // folder. A path that resolves to the preferences folder keeps the Default source, so
            // the early return skips the checks.
            const QString path = absolute(defaultFolder, remembered.path);
            if (!sameFolder(path, defaultFolder)) {
                choice.source = DataFolder::Source::Remembered;
                choice.path = path;
            }
        }
        // The usual folder is used as it always was.
        if (choice.source == DataFolder::Source::Default)
            return choice;
    }
    // Only folders chosen some other way reach this point, and they are created as a side effect:
    // --data-folder=/tmp/v makes /tmp/v and any missing parents before write access is tested.
    const QString reason = unusableReason(choice.path);
    if (!reason.isEmpty()) {
        choice.error = QStringLiteral("Vorello cannot use the data folder \u201C%1\u201D, given %2: %3.")
                           .arg(native(choice.path), sourceText(choice.source, rememberedFile), reason);
    }
    return choice;
}

DataFolderChoice::Choice DataFolderChoice::chooseAtStart(const QStringList& arguments)
{
    // choose() takes the environment and working folder as parameters; only this entry point reads
    // the real ones.
    return choose(arguments, QString::fromLocal8Bit(qgetenv("VORELLO_DATA_FOLDER")),
        DataFolder::defaultPath(), QDir::currentPath());
}

DataFolderChoice::Remembered DataFolderChoice::parse(const QByteArray& content)
{
    Remembered remembered;
    // Starts as Read, so empty content counts as a readable file that names no folder, and
    // choose() falls back to the usual folder.
    remembered.status = Remembered::Status::Read;
    const QList<QByteArray> lines = TextLines::splitBytes(content);
    if (lines.isEmpty())
        return remembered;
    // Any other first line marks the file Foreign, and both choose() and remember() then leave it
    // alone.
    if (TextLines::decode(lines.first()) != header()) {
        remembered.status = Remembered::Status::Foreign;
        return remembered;
    }
    // A file with only the header gives an empty path. mid(2) on a shorter list is empty, and the
    // lines after the folder stay raw bytes so remember() writes them back byte for byte.
    if (lines.size() > 1)
        remembered.path = TextLines::decode(lines.at(1));
    remembered.keptLines = lines.mid(2);
    return remembered;
}

QByteArray DataFolderChoice::toBytes(const QString& folder, const QList<QByteArray>& keptLines)
{
    // Writes the layout that parse() reads: the header, the folder, then the kept lines in their
    // order.
    QList<QByteArray> lines { header().toUtf8(), folder.toUtf8() };
    lines += keptLines;
    return TextLines::joinBytes(lines);
}

DataFolderChoice::Remembered DataFolderChoice::read(const QString& defaultFolder)
{
    QByteArray content;
    const TextLines::ReadResult result
        = TextLines::readBytes(QDir(defaultFolder).filePath(fileName()), content);
    Remembered remembered;
    // A missing file returns a default-constructed Remembered, not an Unreadable one; only other
    // read failures become Unreadable.
    if (result.status == TextLines::ReadResult::Status::Missing)
        return remembered;
    if (!result.ok()) {
        remembered.status = Remembered::Status::Unreadable;
        remembered.error = result.error;
        return remembered;
    }
    return parse(content);
}

SaveResult DataFolderChoice::remember(const QString& defaultFolder, const QString& folder)
{
    // Read first so that a file this code cannot understand is never written over, and so that its
    // extra lines survive the rewrite.
    const Remembered remembered = read(defaultFolder);
    if (remembered.status == Remembered::Status::Unreadable)
        return { false,
            QStringLiteral("it could not be read (%1), so it is left untouched").arg(remembered.error) };
    if (remembered.status == Remembered::Status::Foreign) {
        return { false,
            QStringLiteral("it does not begin with the line \u201C%1\u201D, so it is left untouched")
                .arg(header()) };
    }
    // A line break would split the folder over two lines, and its tail would be read back as a
    // kept line.
    if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r')))
        return { false, QStringLiteral("the folder\u2019s name has a line break in it") };
    // Goes through AtomicSave with links followed, so a remembered file that is a link keeps its
    // link.
    return AtomicSave::writeBytes(
        QDir(defaultFolder).filePath(fileName()), toBytes(folder, remembered.keptLines));
}

QString DataFolderChoice::unusableReason(const QString& folder)
{
    const QString reason = makeFolder(folder);
    if (!reason.isEmpty())
        return reason;
    // Files must be created inside the folder, which needs both write and search permission on it.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("it cannot be written to (%1)").arg(TextLines::systemError(errno));
    return {};
}

bool DataFolderChoice::sameFolder(const QString& first, const QString& second)
{
    // Canonical paths resolve links but are empty for a path that does not exist. Such a path is
    // compared cleaned and absolute instead, so a missing /x/./y matches /x/y.
    const auto resolved = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
    };
    return resolved(first) == resolved(second);
}

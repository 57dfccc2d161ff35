/*
 * Carries out "Move To..." as a fixed sequence, and every refusal or failure returns NotMoved with
 * a message. It refuses a target that is the folder in use or lies inside it, and one whose notes
 * folder is or holds the folder in use. It also refuses when the remembered-choice file is
 * unreadable or foreign. Otherwise the caller saves what it holds, the copy is prepared, the user
 * is asked about differing files, the copy runs and the target is remembered. A failure to
 * remember takes the copy back. Only the source of the folder in use decides whether the program
 * restarts.
 */
#include "storage/DataFolderMove.h"

#include "storage/DataFolderChoice.h"
#include "storage/DataFolderCopy.h"
#include "storage/NotesFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The folder with links resolved as far as it exists, so that a link or a "..", or a folder
// still to be made, names the same folder as the plain path.
QString resolved(const QString& path)
{
    // Peels off trailing parts until it finds an existing folder and resolves links only there:
    // with /a/link pointing to /b and /a/link/new not yet made, rest is "new" and the result is
    // /b/new. When no ancestor exists or no canonical path can be had, the cleaned path stands.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir(base).filePath(rest);
}

// The added slash keeps /data2 from counting as inside /data; a folder is not inside itself, which
// the equality check in refusal() covers instead.
bool isInside(const QString& folder, const QString& outer)
{
    return folder.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

} // namespace

DataFolderMove::DataFolderMove(const QString& from, DataFolder::Source source, const QString& preferences)
    : m_from(from)
    , m_source(source)
    , m_preferences(preferences)
{
}

QString DataFolderMove::refusal(const QString& from, const QString& to)
{
    // Both sides are resolved, so a link or ".." leading to the folder in use is caught as the
    // same folder.
    const QString inUse = resolved(from);
    const QString target = resolved(to);
    if (target == inUse)
        return QStringLiteral("Vorello already keeps its files in \u201C%1\u201D.").arg(native(to));
    // The copy would land among the files it copies, and the notes folder would take the
    // catalogue and the items as notes.
    if (isInside(target, inUse)) {
        return QStringLiteral(
            "\u201C%1\u201D is inside the folder that Vorello uses, \u201C%2\u201D. Choose a "
            "folder outside it. Nothing was copied.")
            .arg(native(to), native(from));
    }
    // A folder above the one in use takes the files beside it, unless the one in use is where
    // the notes would go: they would land among Vorello's own files.
    const QString notes = NotesFolder::pathIn(target);
    // Caught both when the folder in use is the target's notes folder itself and when it lies
    // somewhere below it.
    if (inUse == notes || isInside(inUse, notes)) {
        return QStringLiteral("The notes would be copied into \u201C%1\u201D, which is or holds the folder "
                              "that Vorello uses. Choose another folder. Nothing was copied.")
            .arg(native(NotesFolder::pathIn(to)));
    }
    return {};
}

bool DataFolderMove::restarts() const
{
    // Remembered and Default folders lead to a restart; a folder given by the option or the
    // environment keeps this run where it is.
    return m_source != DataFolder::Source::CommandLine && m_source != DataFolder::Source::Environment;
}

QString DataFolderMove::rememberedFile() const
{
    return QDir(m_preferences).filePath(DataFolderChoice::fileName());
}

DataFolderMove::Result DataFolderMove::run(const QString& chosen, const Steps& steps)
{
    Result result;
    // A relative choice is taken from the folder in use: "../Other" from /home/u/Data gives
    // /home/u/Other.
    const QString to = QDir::cleanPath(QDir(m_from).absoluteFilePath(chosen));
    result.message = refusal(m_from, to);
    if (!result.message.isEmpty())
        return result;
    const DataFolderChoice::Remembered remembered = DataFolderChoice::read(m_preferences);
    // Checked before anything is saved or copied: remember() refuses such a file, and finding that
    // out only after the copy would mean undoing it.
    if (remembered.status == DataFolderChoice::Remembered::Status::Unreadable
        || remembered.status == DataFolderChoice::Remembered::Status::Foreign) {
        result.message = QStringLiteral("Vorello cannot remember another folder in \u201C%1\u201D: the file "
                                        "could not be read or is not Vorello\u2019s, and it is left "
                                        "untouched. Nothing was copied.")
                             .arg(native(rememberedFile()));
        return result;
    }
    // With no saveHeld the move goes on without saving; Cancelled returns an empty message, as the
    // user chose it and needs no telling.
    if (steps.saveHeld) {
        switch (steps.saveHeld(restarts())) {
        case Saved::All:
            break;
        case Saved::Failed:
            result.message
                = QStringLiteral("Vorello could not first save what it holds to its files in \u201C%1\u201D, "
                                 "so nothing was copied.")
                      .arg(native(m_from));
            return result;
        case Saved::Cancelled:
            return result;
        }
    }

    DataFolderCopy copy(m_from, to);
    if (!copy.prepare()) {
        result.message = QStringLiteral("Vorello could not copy its files to \u201C%1\u201D. %2\n\nBoth "
                                        "folders are as they were, and Vorello still uses \u201C%3\u201D.")
                             .arg(native(to), copy.failure(), native(m_from));
        return result;
    }
    bool keepTheirs = false;
    const QStringList differing = copy.differing();
    if (!differing.isEmpty()) {
        const QString text
            = QStringLiteral("The folder \u201C%1\u201D already has files of Vorello with other "
                             "contents than the ones in use:")
                  .arg(native(to));
        const QString explanation = differing.join(QLatin1Char('\n'))
            + QStringLiteral("\n\n\u201CReplace\u201D puts the files in use in their place; \u201CKeep "
                             "Theirs\u201D keeps these, and Vorello uses them from now on.");
        // No callback counts as leaving the move, with nothing to tell.
        const int answer = steps.askAboutDiffering ? steps.askAboutDiffering(text, explanation) : -1;
        if (answer != 0 && answer != 1)
            return result;
        // Keep Theirs spares only the differing files; every other file is still copied.
        keepTheirs = answer == 1;
    }
    if (!copy.run(keepTheirs)) {
        result.message = QStringLiteral("Vorello could not copy its files to \u201C%1\u201D. %2\n\nBoth "
                                        "folders are as they were, and Vorello still uses \u201C%3\u201D.")
                             .arg(native(to), copy.failure(), native(m_from));
        return result;
    }
    const SaveResult saved = DataFolderChoice::remember(m_preferences, to);
    if (!saved.ok) {
        // The copy is taken back when the choice cannot be remembered, so the target is as it was
        // and nothing names it as the data folder.
        copy.undo();
        result.message = QStringLiteral("Vorello could not remember the folder in \u201C%1\u201D: %2\n\nThe "
                                        "copies were taken back; Vorello still uses \u201C%3\u201D.")
                             .arg(native(rememberedFile()), saved.error, native(m_from));
        return result;
    }
    // A folder given for this run only is not left: the message says where it came from and that
    // the remembered one applies once the option or variable is gone.
    if (!restarts()) {
        result.outcome = Outcome::MovedForNextStart;
        result.message = QStringLiteral("Vorello\u2019s files are copied to \u201C%1\u201D, checked byte for "
                                        "byte, and that folder is remembered. This run keeps using "
                                        "\u201C%2\u201D: %3 The remembered folder is used from the next "
                                        "start without it.")
                             .arg(native(to), native(m_from), sourceText(m_source, m_preferences));
        return result;
    }
    result.outcome = Outcome::Moved;
    result.message
        = QStringLiteral("Vorello\u2019s files are copied to \u201C%1\u201D and checked byte for "
                         "byte; Vorello now starts again on that folder. The files in \u201C%2\u201D "
                         "are left as they were: delete them when you no longer need them.")
              .arg(native(to), native(m_from));
    return result;
}

QString DataFolderMove::sourceText(DataFolder::Source source, const QString& preferences)
{
    switch (source) {
    case DataFolder::Source::Remembered:
        return QStringLiteral("Chosen with \u201CMove To...\u201D and remembered in \u201C%1\u201D.")
            .arg(native(QDir(preferences).filePath(DataFolderChoice::fileName())));
    case DataFolder::Source::CommandLine:
        return QStringLiteral("Given for this run with %1 on the command line.")
            .arg(DataFolderChoice::optionName());
    case DataFolder::Source::Environment:
        return QStringLiteral("Given for this run by the environment variable %1.")
            .arg(DataFolderChoice::environmentVariable());
    // Default has no text of its own in the switch and falls through to the line after it.
    case DataFolder::Source::Default:
        break;
    }
    return QStringLiteral("This is Vorello\u2019s usual folder, the preferences folder.");
}

/*
 * Opens the note named by Module1::SelectedMeal. It checks the name first, creates an empty file
 * when none exists, and then hands the path to the desktop. Each failure shows a message and
 * returns false.
 */
#include "notes/RecipeNotes.h"

#include "notes/RecipeNoteName.h"
#include "platform/Platform.h"
#include "shell/Module1.h"
#include "storage/NotesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RecipeNotes {

bool openSelectedMeal()
{
    const QString name = Module1::SelectedMeal;
    if (!RecipeNoteName::isAcceptable(name)) {
        Platform::messageBoxes().message(RecipeNoteName::refusalMessage(name));
        return false;
    }
    const QString path = NotesFolder::notePath(name);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        // The QFile closes when it goes out of scope, which leaves an empty note on disk.
        QFile note(path);
        // NewOnly makes open() fail, rather than truncate, when a note appears between the
        // exists() check and this call.
        if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            Platform::messageBoxes().message(
                QStringLiteral("The recipe note \u201C%1\u201D could not be created: %2.")
                    .arg(shownPath, note.errorString()));
            return false;
        }
    }
    if (!Platform::desktop().openFile(path)) {
        Platform::messageBoxes().message(
            QStringLiteral("No application could open the recipe note. You can open it yourself: %1")
                .arg(shownPath));
        return false;
    }
    return true;
}

} // namespace RecipeNotes

/*
 * Turns the editor field's text into a recipe note name. It also checks a name against the data
 * folder's file-name rule and the calendar notes' name, and builds the refusal text.
 */
#include "notes/RecipeNoteName.h"

#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"

namespace RecipeNoteName {

namespace {
    const QChar RegisteredSign(0x00AE);
}

QString fromEditorField(const QString& fieldText)
{
    // For example, "®Soup" gives "Soup" and "Soup®" gives "Soup", but "®Soup®" loses only its
    // first sign and gives "Soup®".
    if (fieldText.startsWith(RegisteredSign))
        return fieldText.mid(1);
    if (fieldText.endsWith(RegisteredSign))
        return fieldText.chopped(1);
    return fieldText;
}

bool isAcceptable(const QString& name)
{
    // The file-name rule of the data folder, and no ".." anywhere in the name.
    return DataFolder::isSafeFileStem(name) && !name.contains(QLatin1String(".."))
        && name.compare(NotesFolder::calendarNotesName(), Qt::CaseInsensitive) != 0;
}

QString refusalMessage(const QString& name)
{
    QString shown = name;
    // Control characters become U+FFFD, so the message shows a visible mark where the name holds
    // one.
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    }
    return QStringLiteral(
        "No recipe note can be named \u201C%1\u201D: a note name may not hold \"/\", \"\\\", "
        "\"..\" or a control character, nor be \"VorelloCalData\" (the calendar's notes).")
        .arg(shown);
}

} // namespace RecipeNoteName

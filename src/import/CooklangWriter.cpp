/*
 * Turns an ImportedRecipe into Cooklang text in a fixed order: metadata lines, ingredient
 * paragraphs grouped by section, then one paragraph per direction line. The helpers break up
 * characters the reader would take as comments or markup, so the recipe's own text cannot open a
 * comment or a reference when it is read back.
 */
#include "import/CooklangWriter.h"

#include "storage/TextLines.h"

#include <QStringList>

namespace {

// One line of single blanks.
QString singleLine(const QString& text)
{
    return TextLines::singleLine(text).simplified();
}

// Comment signs broken up so that the text reads as written.
QString withoutComments(QString text)
{
    // Replaced in a loop because a single pass can leave a new "--": "---" becomes "- --" after
    // one pass and "- - -" after two.
    while (text.contains(QLatin1String("--")))
        text.replace(QLatin1String("--"), QLatin1String("- -"));
    text.replace(QLatin1String("[-"), QLatin1String("[ -"));
    return text;
}

// Text inside an ingredient's name or amount: no signs that would end it early.
QString plainPart(const QString& text)
{
    QString result = singleLine(text);
    for (QChar& c : result) {
        // Braces and "%" would end the name or amount early, and the other signs would start a new
        // reference, so each becomes a blank.
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('%') || c == QLatin1Char('@')
            || c == QLatin1Char('#') || c == QLatin1Char('~'))
            c = QLatin1Char(' ');
    }
    return withoutComments(result).simplified();
}

QString metadataValue(const QString& text)
{
    return withoutComments(singleLine(text));
}

// A step: a markup sign followed by a blank is plain text.
QString stepText(const QString& line)
{
    QString text = withoutComments(line.trimmed());
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        result += c;
        // A blank after the sign stops the reader from taking it as markup: "@home" becomes "@
        // home".
        if ((c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('~')) && i + 1 < text.size()
            && !text.at(i + 1).isSpace())
            result += QLatin1Char(' ');
    }
    // A leading ">>" would be read as metadata, so it becomes "> >".
    if (result.startsWith(QLatin1String(">>")))
        result.insert(1, QLatin1Char(' '));
    return result;
}

} // namespace

namespace CooklangWriter {

QByteArray write(const ImportedRecipe& recipe)
{
    QStringList lines;
    lines.append(QStringLiteral(">> title: ") + metadataValue(recipe.title));
    if (!recipe.servings.trimmed().isEmpty())
        lines.append(QStringLiteral(">> servings: ") + metadataValue(recipe.servings));
    if (!recipe.categories.isEmpty()) {
        QStringList tags;
        for (const QString& category : recipe.categories)
            tags.append(metadataValue(category).replace(QLatin1Char(','), QLatin1Char(' ')).simplified());
        lines.append(QStringLiteral(">> tags: ") + tags.join(QStringLiteral(", ")));
    }
    QString section;
    bool listOpen = false;
    for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients) {
        const QString name = plainPart(ingredient.section);
        // An empty line starts a paragraph before the first ingredient and at each change of
        // section; a "= name" line is written only for a non-empty name.
        if (name != section || !listOpen) {
            lines.append(QString());
            if (name != section && !name.isEmpty())
                lines.append(QStringLiteral("= ") + name);
            if (name != section && !name.isEmpty())
                lines.append(QString());
            section = name;
            listOpen = true;
        }
        // Without a unit the braces hold only the amount, as in "@eggs{3}", or nothing, as in
        // "@salt{}".
        QString amount = plainPart(ingredient.portion);
        const QString unit = plainPart(ingredient.unit);
        if (!unit.isEmpty())
            amount += QLatin1Char('%') + unit;
        lines.append(
            QLatin1Char('@') + plainPart(ingredient.name) + QLatin1Char('{') + amount + QLatin1Char('}'));
    }
    for (const QString& line : recipe.directions.split(QLatin1Char('\n'))) {
        // Blank direction lines are skipped; each kept line is its own paragraph, so the reader
        // returns it as a separate step.
        if (line.trimmed().isEmpty())
            continue;
        lines.append(QString());
        lines.append(stepText(line));
    }
    lines.append(QString());
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace CooklangWriter

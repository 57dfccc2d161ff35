/*
 * Turns recipes into one MealMaster text: for each recipe a header, title, categories and
 * servings, then the ingredients in fixed columns with a heading wherever the section changes,
 * then the indented directions and an end marker. The helpers each build one kind of line; write
 * collects the lines in order, joins them with newlines and encodes them as UTF-8.
 */
#include "import/MealMasterWriter.h"

#include "import/RecipeQuantity.h"
#include "import/RecipeUnits.h"
#include "storage/TextLines.h"

#include <cmath>

namespace {

// Seven characters for the quantity, a blank, two for the unit code and another blank put the text
// after 11 characters, where the reader looks for it.
constexpr int QuantityWidth = 7;
constexpr int LineWidth = 65;

// One line of single blanks.
QString singleLine(const QString& text)
{
    // simplified() also trims and turns each run of whitespace into one blank.
    return TextLines::singleLine(text).simplified();
}

// The portion for the 7-character quantity column, rounded when it is too long.
QString quantityText(const QString& portion)
{
    const QString text = portion.trimmed();
    if (text.size() <= QuantityWidth)
        return text;
    const RecipeQuantity::Reading reading = RecipeQuantity::read(text);
    if (!reading.hasValue)
        return QString();
    // Tries one decimal, then none: e.g. 12.3456 scales to 123.456, rounds to 123 and comes back
    // as 12.3, which is kept when its rendering fits in 7 characters.
    for (int decimals = 1; decimals >= 0; --decimals) {
        const QString shorter = RecipeQuantity::portion(
            std::round(reading.value * std::pow(10, decimals)) / std::pow(10, decimals));
        if (shorter.size() <= QuantityWidth)
            return shorter;
    }
    // A number too wide even when whole leaves the column blank, as does a portion that is not a
    // number.
    return QString();
}

QString sectionLine(const QString& name)
{
    QString line = QStringLiteral("MMMMM");
    // E.g. "FILLING" (7 characters) leaves 53 dashes, 26 before and 27 after, for 65 characters in
    // all; a long name still gets at least 5 dashes on each side.
    const int dashes = LineWidth - 5 - static_cast<int>(name.size());
    line += QString(qMax(5, dashes / 2), QLatin1Char('-'));
    line += name;
    line += QString(qMax(5, dashes - dashes / 2), QLatin1Char('-'));
    return line;
}

QString ingredientLine(const ImportedRecipe::Ingredient& ingredient)
{
    const QString unit = ingredient.unit.trimmed();
    QString code = RecipeUnits::mealMasterCode(unit);
    QString text = singleLine(ingredient.name);
    if (code.isEmpty() && !unit.isEmpty()) {
        // A short unit that reads back as itself goes in the column as it is.
        const RecipeUnits::Mapping asCode = RecipeUnits::fromMealMaster(unit);
        // The unit is not empty here, so at(0) is in range.
        if (unit.size() <= 2 && !asCode.known && asCode.unit == unit && unit.at(0).isLetter()
            && unit.at(unit.size() - 1).isLetter())
            code = unit;
        else
            text = singleLine(unit) + QLatin1Char(' ') + text;
    }
    // E.g. portion "1/2" and a code "c" give "    1/2 c  " before the text.
    return quantityText(ingredient.portion).rightJustified(QuantityWidth) + QLatin1Char(' ')
        + code.leftJustified(2) + QLatin1Char(' ') + text;
}

} // namespace

namespace MealMasterWriter {

QByteArray write(const QList<ImportedRecipe>& recipes)
{
    QStringList lines;
    for (const ImportedRecipe& recipe : recipes) {
        lines.append(QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05"));
        lines.append(QString());
        lines.append(QStringLiteral("      Title: ") + singleLine(recipe.title));
        QStringList categories;
        // Commas become blanks, since the line separates categories with ", ".
        for (const QString& category : recipe.categories)
            categories.append(singleLine(category).replace(QLatin1Char(','), QLatin1Char(' ')).simplified());
        lines.append(QStringLiteral(" Categories: ") + categories.join(QStringLiteral(", ")));
        lines.append(QStringLiteral("   Servings: ") + singleLine(recipe.servings));
        lines.append(QString());
        // Starts empty, so ingredients without a section need no heading; an ingredient with an
        // empty section after a named one gets a heading of dashes only.
        QString section;
        for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients) {
            const QString name = singleLine(ingredient.section);
            if (name != section) {
                lines.append(QString());
                lines.append(sectionLine(name));
                section = name;
            }
            lines.append(ingredientLine(ingredient));
        }
        lines.append(QString());
        for (const QString& line : recipe.directions.split(QLatin1Char('\n'))) {
            QString text = line.trimmed();
            // A line of the directions must not read as the end of the recipe.
            if (text == QLatin1String("-----"))
                text = QStringLiteral("------");
            else if (text == QLatin1String("MMMMM"))
                text = QStringLiteral("MMMMM.");
            lines.append(text.isEmpty() ? QString() : QStringLiteral("  ") + text);
        }
        lines.append(QString());
        lines.append(QStringLiteral("MMMMM"));
        lines.append(QString());
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace MealMasterWriter

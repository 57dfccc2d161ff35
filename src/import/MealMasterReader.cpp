/*
 * Splits a MealMaster text export into recipes. read decodes the bytes with the DOS code page and
 * feeds the lines to RecipeBuilder. For each recipe, RecipeBuilder moves from a header line
 * through the fields (title, categories, servings), the ingredient list and the directions, to an
 * end marker. Ingredient lines are fixed-column records, one or two per line: readColumn parses
 * one column and add turns it into an ImportedRecipe::Ingredient, mapping its quantity and unit.
 * Each recipe collects its problems with line numbers: a missing end marker, an unreadable
 * quantity, a continued line with nothing above it, or ingredients cut at the limit.
 */
#include "import/MealMasterReader.h"

#include "import/RecipeQuantity.h"
#include "import/RecipeText.h"
#include "import/RecipeUnits.h"

#include <QRegularExpression>

namespace {

// Where the right column of a two-column list starts: 41 in the files MealMaster wrote, 40 and
// the columns beside them in files typed by hand or written by other programs.
constexpr int SecondColumns[] = { 41, 40, 42, 39 };
// The layout of a column: quantity in columns 0 to 6, a space at 7, the unit code in 8 and 9, a
// space at 10 and the text from 11 on.
constexpr int TextColumn = 11;

bool isHeader(const QString& line)
{
    const QString text = line.trimmed();
    // Both the marker and the program name are needed; the name may stand anywhere on the line, in
    // any letter case.
    return (text.startsWith(QLatin1String("MMMMM-----")) || text.startsWith(QLatin1String("----------")))
        && text.contains(QLatin1String("meal-master"), Qt::CaseInsensitive);
}

bool isEndMarker(const QString& line)
{
    const QString text = line.trimmed();
    // Only exactly five Ms or five dashes; longer dash lines end a recipe only through isDashLine
    // together with isLastOfRecipe.
    return text == QLatin1String("MMMMM") || text == QLatin1String("-----");
}

// A line of dashes alone: some programs end a recipe with a long one instead of "-----".
bool isDashLine(const QString& line)
{
    const QString text = line.trimmed();
    if (text.size() < 5)
        return false;
    for (const QChar c : text) {
        if (c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// True when only blank lines follow `index` up to the end or the next recipe's header.
bool isLastOfRecipe(const QStringList& lines, qsizetype index)
{
    for (qsizetype i = index + 1; i < lines.size(); ++i) {
        // Stopping at the next header lets a dash line right before a new recipe end the current
        // one, while a dash line followed by more text does not.
        if (isHeader(lines.at(i)))
            return true;
        if (!lines.at(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

// "cl" in the unit column or at the start of the text is a clove where the ingredient is garlic
// ("1    Cl Garlic; crushed"), else centilitres ("5 cl Brandy").
bool isGarlic(const QString& text)
{
    // Built once; the word boundaries keep names such as "cocktail" from matching "ail".
    static const QRegularExpression garlic(QStringLiteral("\\b(garlic|knoblauch|ail|ajo|aglio|shallots?)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return garlic.match(text).hasMatch();
}

// A heading within a recipe: "MMMMM-----NAME-----" or "-----NAME-----"; false for other lines.
bool readSection(const QString& line, QString& name)
{
    const QString text = line.trimmed();
    // Six dashes are needed, so the five-dash end marker never reads as a heading. For
    // "MMMMM-----SAUCE-----", start skips the five Ms and the dashes to 10, end drops back to 15,
    // and the name is "SAUCE". A line of dashes alone gives an empty name.
    if (!(text.startsWith(QLatin1String("MMMMM-")) || text.startsWith(QLatin1String("------"))))
        return false;
    qsizetype start = text.startsWith(QLatin1Char('M')) ? 5 : 0;
    while (start < text.size() && text.at(start) == QLatin1Char('-'))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char('-'))
        --end;
    name = text.mid(start, end - start).trimmed();
    return true;
}

// One column's reading. Blank is a column of spaces. Continuation has no quantity and no unit, and
// its text starts with '-'; it extends the name of the ingredient above. Other is any text not in
// this layout.
struct Field
{
    enum class Kind
    {
        Blank,
        Ingredient,
        Continuation,
        Other
    };
    Kind kind = Kind::Other;
    QString quantity;
    QString unit;
    QString text;
};

// One column's ingredient: quantity, unit code and text in their fixed places.
Field readColumn(QStringView column)
{
    Field field;
    if (column.trimmed().isEmpty()) {
        field.kind = Field::Kind::Blank;
        return field;
    }
    // Shorter columns, or columns without their separating spaces, are Other.
    if (column.size() <= TextColumn || column.at(7) != QLatin1Char(' ') || column.at(10) != QLatin1Char(' '))
        return field;
    const QStringView quantity = column.left(7).trimmed();
    const QStringView unit = column.mid(8, 2).trimmed();
    const QStringView text = column.mid(TextColumn).trimmed();
    // The text must begin exactly at column 11; text indented further is Other.
    if (text.isEmpty() || column.at(TextColumn).isSpace())
        return field;
    // An empty quantity is allowed, as in an ingredient taken to taste; the unit code may hold
    // letters only.
    if (!quantity.isEmpty() && !RecipeQuantity::looksLikeQuantity(quantity))
        return field;
    for (const QChar c : unit) {
        if (!c.isLetter())
            return field;
    }
    // For example, a '-' at column 11 followed by "finely chopped" becomes a Continuation whose
    // text is "finely chopped".
    if (quantity.isEmpty() && unit.isEmpty() && text.startsWith(QLatin1Char('-'))) {
        field.kind = Field::Kind::Continuation;
        field.text = text.mid(1).trimmed().toString();
        return field;
    }
    field.kind = Field::Kind::Ingredient;
    field.quantity = quantity.toString();
    field.unit = unit.toString();
    field.text = text.toString();
    return field;
}

// Reads the lines of a file in one pass, recipe by recipe; the recipes it has finished are
// collected in recipes, in file order.
class RecipeBuilder
{
public:
    QList<ImportedRecipe> recipes;

    void process(const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Problems use 1-based line numbers.
            const int number = static_cast<int>(i) + 1;
            const QString& line = lines.at(i);
            if (isHeader(line)) {
                // A header inside a recipe closes that recipe, with the problem placed at the new
                // header's line.
                if (m_state != State::Outside)
                    finish(number, QStringLiteral("The recipe above has no end marker."));
                start(number);
                continue;
            }
            // Lines before the first header and between recipes are ignored.
            if (m_state == State::Outside)
                continue;
            if (isEndMarker(line) || (isDashLine(line) && isLastOfRecipe(lines, i))) {
                finish(0, QString());
                continue;
            }
            // Headings stand among the ingredients; in the directions such a line is text.
            QString section;
            // A heading flushes the buffered columns, so the ingredients above it keep their
            // section. It also moves a recipe still in its fields to the ingredient list.
            if (m_state != State::Directions && readSection(line, section)) {
                flushBlock();
                m_section = section;
                m_state = State::Ingredients;
                continue;
            }
            // In the fields, blank lines and known fields are taken. The first other line moves
            // the state to Ingredients and is tried as an ingredient in the same pass.
            if (m_state == State::Fields && readField(line))
                continue;
            if (m_state == State::Fields)
                m_state = State::Ingredients;
            if (m_state == State::Ingredients && readIngredientLine(line, number))
                continue;
            // The first line that is no ingredient flushes the block, starts the directions and is
            // kept as their first line. From there on, only an end marker or a header leaves the
            // directions.
            if (m_state == State::Ingredients) {
                flushBlock();
                m_state = State::Directions;
            }
            // Blank lines are kept as empty strings; joinDirections collapses them.
            m_directions.append(line.trimmed());
        }
        // A file ending inside a recipe closes it, with the problem placed at the last line.
        if (m_state != State::Outside)
            finish(static_cast<int>(lines.size()), QStringLiteral("The recipe has no end marker."));
    }

private:
    enum class State
    {
        Outside,
        Fields,
        Ingredients,
        Directions
    };

    State m_state = State::Outside;
    ImportedRecipe m_recipe;
    QString m_section;
    QStringList m_directions;
    // The ingredients of the current block, by column: the right column follows the left one.
    QList<ImportedRecipe::Ingredient> m_left;
    QList<ImportedRecipe::Ingredient> m_right;
    int m_cut = 0;
    int m_firstCutLine = 0;
    // m_cut counts the ingredients dropped at the limit, and m_firstCutLine is the line of the
    // first one.
    bool m_lastWasCut = false; // its continued lines go with it

    void start(int number)
    {
        m_state = State::Fields;
        // Every per-recipe member is reset, and the recipe keeps the line of its header.
        m_recipe = ImportedRecipe();
        m_recipe.line = number;
        m_section.clear();
        m_directions.clear();
        m_left.clear();
        m_right.clear();
        m_cut = 0;
        m_firstCutLine = 0;
        m_lastWasCut = false;
    }

    void finish(int number, const QString& problem)
    {
        // The flush comes first, so that the buffered columns are part of the recipe that is
        // stored.
        flushBlock();
        if (!problem.isEmpty())
            m_recipe.problems.append({ number, problem });
        // One problem sums up all the ingredients that were cut.
        if (m_cut > 0) {
            m_recipe.problems.append({ m_firstCutLine,
                QStringLiteral("%1 ingredients were left out: a menu item takes at most %2.")
                    .arg(m_cut)
                    .arg(ImportedRecipe::IngredientLimit) });
        }
        m_recipe.directions = joinDirections(m_directions);
        recipes.append(m_recipe);
        m_state = State::Outside;
    }

    static QString joinDirections(const QStringList& lines)
    {
        QStringList kept;
        for (const QString& line : lines) {
            // Leading blank lines are dropped and runs of blank lines become one. For example, "",
            // "Mix.", "", "", "Bake.", "" gives "Mix.\n\nBake." once the trailing blank is removed
            // below.
            if (line.isEmpty() && (kept.isEmpty() || kept.back().isEmpty()))
                continue;
            kept.append(line);
        }
        while (!kept.isEmpty() && kept.back().isEmpty())
            kept.removeLast();
        return kept.join(QLatin1Char('\n'));
    }

    bool readField(const QString& line)
    {
        static const QRegularExpression field(
            QStringLiteral("^\\s*(Title|Categories|Servings|Yield)\\s*:(.*)$"),
            QRegularExpression::CaseInsensitiveOption);
        if (line.trimmed().isEmpty())
            return true;
        const QRegularExpressionMatch match = field.match(line);
        if (!match.hasMatch())
            return false;
        // Field names ignore letter case. "Servings" and "Yield" both set servings, and a later
        // field overwrites an earlier one.
        const QString name = match.captured(1).toLower();
        const QString value = match.captured(2).trimmed();
        if (name == QLatin1String("title")) {
            m_recipe.title = value;
        } else if (name == QLatin1String("categories")) {
            // Empty categories are dropped: "Breads, , Cakes" gives "Breads" and "Cakes".
            for (const QString& category : value.split(QLatin1Char(','))) {
                if (!category.trimmed().isEmpty())
                    m_recipe.categories.append(category.trimmed());
            }
        } else {
            m_recipe.servings = value;
        }
        return true;
    }

    // False when the line is no ingredient line: the directions begin there.
    bool readIngredientLine(const QString& line, int number)
    {
        // Blank lines stay within the ingredient list and do not start the directions.
        if (line.trimmed().isEmpty())
            return true;
        const QStringView view(line);
        // The split points are tried in the order listed. The first point where the right half is
        // an ingredient or a continuation, and the left half is one of these or blank, wins. A
        // left half that is blank allows a line that has only a right-hand item.
        for (const int second : SecondColumns) {
            if (view.size() <= second)
                continue;
            const Field right = readColumn(view.mid(second));
            const Field left = readColumn(view.left(second));
            if ((right.kind == Field::Kind::Ingredient || right.kind == Field::Kind::Continuation)
                && left.kind != Field::Kind::Other) {
                add(left, m_left, number);
                add(right, m_right, number);
                return true;
            }
        }
        // The line read as one column; it is tried again one column to the right when it starts
        // with a space.
        Field whole = readColumn(view);
        // A line typed one column late still belongs to the list.
        if (whole.kind == Field::Kind::Other && view.startsWith(QLatin1Char(' ')))
            whole = readColumn(view.mid(1));
        if (whole.kind == Field::Kind::Other)
            return false;
        add(whole, m_left, number);
        return true;
    }

    void add(const Field& field, QList<ImportedRecipe::Ingredient>& column, int number)
    {
        if (field.kind == Field::Kind::Blank)
            return;
        if (field.kind == Field::Kind::Continuation) {
            // A continued line of a cut ingredient is dropped, so that it does not join the
            // ingredient before it.
            if (m_lastWasCut)
                return;
            ImportedRecipe::Ingredient* previous = nullptr;
            // The name above is the last of the same column. For the left column with nothing
            // buffered, it is the last ingredient of an earlier block, such as one above a
            // heading. The right column never reaches back.
            if (!column.isEmpty())
                previous = &column.last();
            else if (&column == &m_left && !m_recipe.ingredients.isEmpty())
                previous = &m_recipe.ingredients.last();
            if (!previous)
                m_recipe.problems.append(
                    { number, QStringLiteral("A continued line with no ingredient above it.") });
            else if (!field.text.isEmpty())
                previous->name += QLatin1Char(' ') + field.text;
            return;
        }
        // The limit counts stored and buffered ingredients together; once it is reached, every
        // later ingredient is cut.
        if (m_recipe.ingredients.size() + m_left.size() + m_right.size() >= ImportedRecipe::IngredientLimit) {
            if (m_cut++ == 0)
                m_firstCutLine = number;
            m_lastWasCut = true;
            return;
        }
        m_lastWasCut = false;
        ImportedRecipe::Ingredient ingredient;
        ingredient.line = number;
        ingredient.section = m_section;
        const RecipeQuantity::Reading quantity = RecipeQuantity::read(field.quantity);
        QString unitText = field.unit;
        RecipeUnits::Mapping unit = RecipeUnits::fromMealMaster(field.unit);
        QString text = field.text;
        // Without a unit code, the first word of the text is tried as a unit; the text needs a
        // word after it, so a one-word text stays the name.
        if (field.unit.isEmpty() && quantity.hasValue) {
            const qsizetype space = text.indexOf(QLatin1Char(' '));
            if (space > 0) {
                const RecipeUnits::Mapping word = RecipeUnits::fromLeadingWord(text.left(space));
                if (word.known) {
                    unit = word;
                    unitText = text.left(space);
                    text = RecipeUnits::withoutPreposition(text.mid(space + 1).trimmed());
                }
            }
        }
        // "cl" from either the unit code or the first word means a clove when the rest names
        // garlic or shallots.
        if (unitText.compare(QLatin1String("cl"), Qt::CaseInsensitive) == 0 && isGarlic(text))
            unit = RecipeUnits::fromWord(QStringLiteral("clove"));
        ingredient.name = text;
        ingredient.unit = unit.unit;
        ingredient.note = quantity.note;
        // A portion is set only when the quantity has a value, which is scaled by the unit's
        // factor.
        if (quantity.hasValue)
            ingredient.portion = RecipeQuantity::portion(quantity.value * unit.factor);
        // An unreadable quantity is recorded, but the ingredient is still added.
        if (!quantity.understood) {
            m_recipe.problems.append(
                { number, QStringLiteral("The quantity \"%1\" could not be read.").arg(field.quantity) });
        }
        column.append(ingredient);
    }

    void flushBlock()
    {
        // The left column goes before the right, so a two-column block reads down the left side
        // and then down the right.
        m_recipe.ingredients.append(m_left);
        m_recipe.ingredients.append(m_right);
        m_left.clear();
        m_right.clear();
    }
};

} // namespace

namespace MealMasterReader {

QList<ImportedRecipe> read(const QByteArray& bytes)
{
    RecipeBuilder builder;
    builder.process(RecipeText::lines(bytes, RecipeText::OldCodePage::Dos));
    return builder.recipes;
}

} // namespace MealMasterReader

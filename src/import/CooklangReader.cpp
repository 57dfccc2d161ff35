/*
 * Parses Cooklang text line by line into an ImportedRecipe. read splits the bytes into lines and
 * hands them to a StepReader. The reader consumes optional front matter, then strips block and
 * line comments from each line and routes it as metadata, a section or a step line. Step lines
 * gather into paragraphs; each is scanned for @, # and ~ markup, with ingredients going straight
 * into the recipe and the plain words forming the step text. At the end, lines for other recipes
 * precede the steps in the directions, and problems for overflow and unclosed comments are
 * recorded.
 */
#include "import/CooklangReader.h"

#include "import/RecipeQuantity.h"
#include "import/RecipeText.h"
#include "import/RecipeUnits.h"

#include <QFileInfo>

namespace {

bool isMarkup(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('~');
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.isMark();
}

// How many UTF-16 units of a one-word name start at `at`: letters, digits, marks, and emoji with
// their joiners and variation selectors ("@🧄", "@👩‍🍳").
qsizetype wordLength(const QString& line, qsizetype at)
{
    qsizetype end = at;
    while (end < line.size()) {
        const QChar c = line.at(end);
        // A surrogate pair is judged as one code point, so emoji outside the basic plane count as
        // part of the name; a lone surrogate ends the name.
        if (c.isHighSurrogate() && end + 1 < line.size() && line.at(end + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, line.at(end + 1));
            const QChar::Category category = QChar::category(code);
            if (!QChar::isLetterOrNumber(code) && category != QChar::Symbol_Other && !QChar::isMark(code))
                break;
            end += 2;
        } else if (isWordCharacter(c) || c.unicode() == 0x200D || c.unicode() == 0xFE0F
            || c.category() == QChar::Symbol_Other) {
            // 0x200D is the zero-width joiner and 0xFE0F the emoji variation selector; both keep a
            // joined emoji sequence in one name.
            ++end;
        } else {
            break;
        }
    }
    return end - at;
}

// "@./Components/Beans{}": another recipe, not an ingredient.
bool isRecipeReference(const QString& name)
{
    return name.startsWith(QLatin1String("./")) || name.startsWith(QLatin1String("../"));
}

// Holds the parse state for one file and writes into the recipe it was given as it reads; its
// fields are never reset, so a reader serves one readFile call.
class StepReader
{
public:
    explicit StepReader(ImportedRecipe& recipe)
        : m_recipe(recipe)
    {
    }

    void readFile(const QStringList& lines)
    {
        qsizetype first = 0;
        if (!lines.isEmpty() && lines.at(0).trimmed() == QLatin1String("---")) {
            qsizetype close = 1;
            while (close < lines.size() && lines.at(close).trimmed() != QLatin1String("---"))
                ++close;
            if (close < lines.size()) {
                for (qsizetype i = 1; i < close; ++i)
                    readMetadata(lines.at(i));
                first = close + 1;
            } else {
                m_recipe.problems.append(
                    { 1, QStringLiteral("The front matter has no closing \"---\" line.") });
            }
        }
        bool inBlockComment = false;
        int blockCommentLine = 0;
        for (qsizetype i = first; i < lines.size(); ++i) {
            // Problem lines are 1-based and counted over the whole file, front matter included.
            const int number = static_cast<int>(i) + 1;
            QString line = withoutBlockComments(lines.at(i), inBlockComment);
            // blockCommentLine keeps the line where the still-open comment began, so an unclosed
            // comment is reported there rather than at the end.
            if (inBlockComment && blockCommentLine == 0)
                blockCommentLine = number;
            if (!inBlockComment)
                blockCommentLine = 0;
            // Block comments are removed first, so a "--" inside "[- ... -]" never cuts the line
            // here; from any other "--" onward the line is dropped.
            const qsizetype comment = line.indexOf(QLatin1String("--"));
            if (comment >= 0)
                line.truncate(comment);
            const QString trimmed = line.trimmed();
            // A ">>" line may appear anywhere in the body and does not end the current paragraph.
            if (trimmed.startsWith(QLatin1String(">>"))) {
                readMetadata(trimmed.mid(2));
                continue;
            }
            if (trimmed.isEmpty()) {
                // A line that held only a comment does not end the step.
                if (lines.at(i).trimmed().isEmpty())
                    endParagraph();
                continue;
            }
            // A section line ends the paragraph and strips runs of "=" on both sides, so "== Sauce
            // ==" gives "Sauce", which is also added to the steps as a line of its own. An empty
            // name still clears m_section, so later ingredients get no section.
            if (trimmed.startsWith(QLatin1Char('='))) {
                endParagraph();
                qsizetype start = 0;
                qsizetype end = trimmed.size();
                while (start < end && trimmed.at(start) == QLatin1Char('='))
                    ++start;
                while (end > start && trimmed.at(end - 1) == QLatin1Char('='))
                    --end;
                m_section = trimmed.mid(start, end - start).trimmed();
                if (!m_section.isEmpty())
                    m_steps.append(m_section);
                continue;
            }
            readStepLine(trimmed, number);
        }
        if (inBlockComment)
            m_recipe.problems.append({ blockCommentLine, QStringLiteral("A block comment is not closed.") });
        endParagraph();
        // Recipe references come first, then steps and section names in file order, one per line.
        m_recipe.directions = (m_references + m_steps).join(QLatin1Char('\n'));
        // m_cut counts every dropped reference, repeats included; the problem points at the first
        // line that overflowed.
        if (m_cut > 0) {
            m_recipe.problems.append({ m_firstCutLine,
                QStringLiteral("%1 ingredients were left out: a menu item takes at most %2.")
                    .arg(m_cut)
                    .arg(ImportedRecipe::IngredientLimit) });
        }
    }

private:
    ImportedRecipe& m_recipe;
    QString m_section;
    QStringList m_steps;
    QStringList m_references; // a line for each other recipe this one uses
    QStringList m_paragraph;
    bool m_onlyIngredients = true;
    int m_cut = 0;
    int m_firstCutLine = 0;

    void readMetadata(const QString& line)
    {
        // Lines without a colon are ignored, and keys match regardless of case. One pair of
        // matching quotes around the value is removed: title: "Soup" gives Soup.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return;
        const QString key = line.left(colon).trimmed().toLower();
        QString value = line.mid(colon + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            && value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2);
        // Unknown keys are dropped. A repeated title or servings key keeps its last value, while
        // tags from repeated keys accumulate.
        if (key == QLatin1String("title")) {
            m_recipe.title = value;
        } else if (key == QLatin1String("servings") || key == QLatin1String("serves")
            || key == QLatin1String("yield")) {
            m_recipe.servings = value;
        } else if (key == QLatin1String("tags") || key == QLatin1String("categories")) {
            // A bracketed list such as [soup, quick] is accepted; each comma-separated item is
            // trimmed, and blank items are skipped.
            if (value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')))
                value = value.mid(1, value.size() - 2);
            for (const QString& tag : value.split(QLatin1Char(','))) {
                if (!tag.trimmed().isEmpty())
                    m_recipe.categories.append(tag.trimmed());
            }
        }
    }

    // Removes "[- ... -]" spans. inComment is carried across lines through the reference, so a
    // comment may span several lines. Text before an opening sign and after a closing sign is
    // kept: "a [- x -] b" gives "a  b".
    static QString withoutBlockComments(const QString& line, bool& inComment)
    {
        QString result;
        qsizetype at = 0;
        while (at < line.size()) {
            if (inComment) {
                const qsizetype close = line.indexOf(QLatin1String("-]"), at);
                if (close < 0)
                    return result;
                at = close + 2;
                inComment = false;
            } else {
                const qsizetype open = line.indexOf(QLatin1String("[-"), at);
                if (open < 0) {
                    result += QStringView(line).mid(at);
                    return result;
                }
                result += QStringView(line).mid(at, open - at);
                at = open + 2;
                inComment = true;
            }
        }
        return result;
    }

    // A paragraph made only of lines holding one ingredient each is dropped, since those
    // ingredients are already recorded and it is the ingredient list, not a step. Other paragraphs
    // are joined with blanks and their whitespace collapsed.
    void endParagraph()
    {
        if (!m_paragraph.isEmpty() && !m_onlyIngredients)
            m_steps.append(m_paragraph.join(QLatin1Char(' ')).simplified());
        m_paragraph.clear();
        m_onlyIngredients = true;
    }

    void readStepLine(const QString& line, int number)
    {
        QString plain;
        int references = 0;
        // Where no closing sign follows, none is searched for: a line of unclosed braces stays linear.
        const qsizetype lastBrace = line.lastIndexOf(QLatin1Char('}'));
        const qsizetype lastParenthesis = line.lastIndexOf(QLatin1Char(')'));
        bool otherText = false;
        qsizetype i = 0;
        while (i < line.size()) {
            const QChar c = line.at(i);
            // A sign is markup only when a non-blank character other than a sign follows it, so "@
            // " and "@@" stay literal text.
            const bool reference = isMarkup(c) && i + 1 < line.size() && !line.at(i + 1).isSpace()
                && !isMarkup(line.at(i + 1));
            if (!reference) {
                if (!c.isSpace())
                    otherText = true;
                plain += c;
                ++i;
                continue;
            }
            QString name;
            QString amount;
            bool braces = false;
            qsizetype end = i + 1;
            qsizetype open = i + 1;
            // A braced name runs to the first "{" met before any further sign. "@olive oil{}"
            // takes "olive oil", while "@salt and @pepper{}" meets the next "@" first, so "salt"
            // falls back to one word.
            while (open < line.size() && line.at(open) != QLatin1Char('{') && !isMarkup(line.at(open)))
                ++open;
            if (open < line.size() && line.at(open) == QLatin1Char('{')) {
                const qsizetype close = open < lastBrace ? line.indexOf(QLatin1Char('}'), open + 1) : -1;
                if (close >= 0) {
                    name = line.mid(i + 1, open - i - 1).trimmed();
                    amount = line.mid(open + 1, close - open - 1);
                    braces = true;
                    end = close + 1;
                } else {
                    // After this report the reference falls back to a one-word name, and the "{"
                    // and what follows it stay as plain text.
                    m_recipe.problems.append({ number, QStringLiteral("A \"{\" is not closed.") });
                }
            }
            if (!braces) {
                end = i + 1 + wordLength(line, i + 1);
                name = line.mid(i + 1, end - i - 1);
            }
            // Only a timer may go without a name: "~{20%minutes}" is kept and shown by its
            // duration.
            if (name.isEmpty() && !(c == QLatin1Char('~') && braces)) {
                // No name: the sign is plain text ("@!", "#{}").
                otherText = true;
                plain += c;
                ++i;
                continue;
            }
            QString preparation;
            // Only ingredients take a "(preparation)", and it must follow with no blank between:
            // "@onion(diced)" gives the note "diced".
            if (c == QLatin1Char('@') && end < line.size() && line.at(end) == QLatin1Char('(')) {
                const qsizetype close = end < lastParenthesis ? line.indexOf(QLatin1Char(')'), end + 1) : -1;
                if (close >= 0) {
                    preparation = line.mid(end + 1, close - end - 1).trimmed();
                    end = close + 1;
                }
            }
            // A recipe reference counts as other text, so its paragraph stays a step. The step
            // shows only the last path part: "./Components/Beans" reads "Beans".
            if (c == QLatin1Char('@') && isRecipeReference(name)) {
                otherText = true;
                addReference(name, amount);
                plain += name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
            } else if (c == QLatin1Char('@')) {
                addIngredient(name, amount, preparation, number);
                ++references;
                plain += name;
            } else if (c == QLatin1Char('#')) {
                otherText = true;
                plain += name;
            } else {
                otherText = true;
                // A timer shows its amount with "%" turned into a blank, so "~{20%minutes}" reads
                // "20 minutes"; with empty braces it shows its name.
                const QString duration = amount.replace(QLatin1Char('%'), QLatin1Char(' ')).simplified();
                plain += duration.isEmpty() ? name : duration;
            }
            i = end;
        }
        // A line keeps the paragraph ingredient-only only when it holds exactly one ingredient and
        // no other text: "@salt" does, "@salt and @pepper" does not.
        if (references != 1 || otherText)
            m_onlyIngredients = false;
        m_paragraph.append(plain);
    }

    void addReference(const QString& name, const QString& amount)
    {
        const QString howMuch = QString(amount).replace(QLatin1Char('%'), QLatin1Char(' ')).simplified();
        // Only the part up to the first slash is dropped here, so "./Components/Beans" reads
        // "Components/Beans", unlike the step text. An identical line is listed once.
        QString line
            = QStringLiteral("Uses another recipe: %1").arg(name.mid(name.indexOf(QLatin1Char('/')) + 1));
        if (!howMuch.isEmpty())
            line += QStringLiteral(" (%1)").arg(howMuch);
        if (!m_references.contains(line))
            m_references.append(line);
    }

    void addIngredient(const QString& name, const QString& amount, const QString& preparation, int number)
    {
        // At the limit the ingredient is counted instead of added, and the first such line is kept
        // for the problem report.
        if (m_recipe.ingredients.size() >= ImportedRecipe::IngredientLimit) {
            if (m_cut++ == 0)
                m_firstCutLine = number;
            return;
        }
        // The amount splits at its first "%" into quantity and unit, and a leading "=" on the
        // quantity is dropped: "=2%cup" gives quantity "2" and unit "cup".
        const qsizetype percent = amount.indexOf(QLatin1Char('%'));
        QString quantityText = (percent < 0 ? amount : amount.left(percent)).trimmed();
        if (quantityText.startsWith(QLatin1Char('=')))
            quantityText = quantityText.mid(1).trimmed();
        QString unitText = percent < 0 ? QString() : amount.mid(percent + 1).simplified();
        const RecipeQuantity::Reading quantity = RecipeQuantity::read(quantityText);
        RecipeUnits::Mapping unit = RecipeUnits::fromWord(unitText);
        // "g tins" of "2x400%g tins": a unit and what the amount comes in
        QString container;
        const qsizetype space = unitText.indexOf(QLatin1Char(' '));
        // When the whole unit text is unknown but its first word is known, the rest becomes the
        // container: with "g" known, "400%g tins" gives unit g and note "tins".
        if (!unit.known && space > 0 && RecipeUnits::fromWord(unitText.left(space)).known) {
            container = unitText.mid(space + 1);
            unit = RecipeUnits::fromWord(unitText.left(space));
        }

        ImportedRecipe::Ingredient ingredient;
        ingredient.name = name;
        ingredient.unit = unit.unit;
        ingredient.section = m_section;
        ingredient.line = number;
        // The value is scaled by the unit's factor before it becomes the portion text; without a
        // readable value the portion is left unset.
        if (quantity.hasValue)
            ingredient.portion = RecipeQuantity::portion(quantity.value * unit.factor);
        QStringList notes;
        if (!quantity.note.isEmpty())
            notes.append(quantity.note);
        if (!container.isEmpty())
            notes.append(container);
        if (!preparation.isEmpty())
            notes.append(preparation);
        // The note lists the quantity's note, the container and the preparation in that order.
        ingredient.note = notes.join(QStringLiteral(", "));
        m_recipe.ingredients.append(ingredient);
    }
};

} // namespace

namespace CooklangReader {

ImportedRecipe read(const QByteArray& bytes, const QString& fileName)
{
    ImportedRecipe recipe;
    recipe.line = 1;
    StepReader reader(recipe);
    reader.readFile(RecipeText::lines(bytes));
    // completeBaseName drops only the last extension: "Soup.v2.cook" gives "Soup.v2".
    if (recipe.title.isEmpty())
        recipe.title = QFileInfo(fileName).completeBaseName();
    return recipe;
}

} // namespace CooklangReader

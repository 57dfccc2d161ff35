/*
 * Extracts schema.org Recipe data from a page's bytes. read() decodes the text and treats it as
 * one JSON document when it starts with { or [. Otherwise jsonBlocks, with scriptType, cuts out
 * the application/ld+json script blocks. Each block is stripped of comment or CDATA wrappers and
 * parsed leniently. One RecipeCollector walks every parsed value and turns each Recipe object into
 * an ImportedRecipe through the value helpers and its own ingredient collection. It drops repeats
 * across all blocks, and its count of recipes without ingredients decides which message an empty
 * result carries.
 */
#include "import/WebRecipeReader.h"

#include "import/HtmlEntities.h"
#include "import/IngredientLineParser.h"
#include "import/RecipeQuantity.h"
#include "import/RecipeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Real pages nest recipes a few levels deep; anything deeper is not walked.
constexpr int DeepestLevel = 32;
// Caps the recipes one read collects; visit stops walking once this many are kept.
constexpr int MostRecipes = 1000;

bool isBlank(QChar c)
{
    return c.isSpace();
}

// The value of a tag's type attribute, or empty. "end" is set to the tag's closing ">", or -1
// when the tag never closes.
QString scriptType(const QString& html, qsizetype from, qsizetype& end)
{
    // Scans one attribute at a time from just after the tag name: it skips blanks and slashes,
    // reads a name up to "=", ">", "/" or a blank, then a quoted or bare value. For example, `
    // type="Application/LD+JSON; charset=utf-8">` gives "application/ld+json", because the
    // parameter after ";" is cut and the rest is lowered.
    QString type;
    qsizetype i = from;
    end = -1;
    while (i < html.size()) {
        while (i < html.size() && (isBlank(html.at(i)) || html.at(i) == QLatin1Char('/')))
            ++i;
        if (i >= html.size())
            return type;
        if (html.at(i) == QLatin1Char('>')) {
            end = i;
            return type;
        }
        const qsizetype nameStart = i;
        while (i < html.size() && !isBlank(html.at(i)) && html.at(i) != QLatin1Char('=')
            && html.at(i) != QLatin1Char('>') && html.at(i) != QLatin1Char('/'))
            ++i;
        const QString name = html.mid(nameStart, i - nameStart).toLower();
        while (i < html.size() && isBlank(html.at(i)))
            ++i;
        // A name without "=" is a bare attribute such as async; the loop goes on from here with
        // the next one.
        if (i >= html.size() || html.at(i) != QLatin1Char('='))
            continue;
        ++i;
        while (i < html.size() && isBlank(html.at(i)))
            ++i;
        QString value;
        if (i < html.size() && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
            // A quote that never closes ends the scan with end still -1, so jsonBlocks stops
            // looking.
            const qsizetype close = html.indexOf(html.at(i), i + 1);
            if (close < 0)
                return type;
            value = html.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype valueStart = i;
            while (i < html.size() && !isBlank(html.at(i)) && html.at(i) != QLatin1Char('>'))
                ++i;
            value = html.mid(valueStart, i - valueStart);
        }
        // When type appears more than once, the last one wins.
        if (name == QLatin1String("type"))
            type = value.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    }
    return type;
}

// The contents of the page's JSON-LD script blocks.
QStringList jsonBlocks(const QString& html)
{
    static const QLatin1String Open("<script");
    static const QLatin1String Close("</script");
    QStringList blocks;
    qsizetype position = 0;
    while (position < html.size()) {
        const qsizetype at = html.indexOf(Open, position, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype afterName = at + Open.size();
        // The character after "<script" must end the tag name. "<scripts" is passed over and the
        // search resumes after it. A page ending right after "<script" reaches scriptType, which
        // finds no ">" and so ends the loop.
        if (afterName < html.size() && !isBlank(html.at(afterName)) && html.at(afterName) != QLatin1Char('>')
            && html.at(afterName) != QLatin1Char('/')) {
            position = afterName;
            continue;
        }
        qsizetype tagEnd = -1;
        const QString type = scriptType(html, afterName, tagEnd);
        if (tagEnd < 0)
            break;
        // A script without a closing tag runs to the end of the page, and the search ends there.
        const qsizetype close = html.indexOf(Close, tagEnd + 1, Qt::CaseInsensitive);
        const qsizetype contentEnd = close < 0 ? html.size() : close;
        // Other script types are skipped together with their content, since the search resumes
        // after their closing tag, so a "<script" string inside JavaScript is never taken for a
        // tag.
        if (type == QLatin1String("application/ld+json"))
            blocks << html.mid(tagEnd + 1, contentEnd - tagEnd - 1);
        position = close < 0 ? html.size() : close + Close.size();
    }
    return blocks;
}

// Old pages hide the block from old browsers in a comment or a CDATA section.
QString unwrapped(QString block)
{
    static const char* const Openers[] = { "<!--", "//<![CDATA[", "<![CDATA[" };
    static const char* const Closers[] = { "-->", "//]]>", "]]>" };
    // Two rounds undo one wrapper inside another. "<!-- //<![CDATA[ {...} //]]> -->" loses "<!--"
    // and "-->" in the first round and the CDATA markers in the second. The slashed markers come
    // first in the lists, so their slashes go too.
    for (int round = 0; round < 2; ++round) {
        block = block.trimmed();
        for (const char* opener : Openers) {
            if (block.startsWith(QLatin1String(opener))) {
                block.remove(0, qsizetype(qstrlen(opener)));
                break;
            }
        }
        block = block.trimmed();
        for (const char* closer : Closers) {
            if (block.endsWith(QLatin1String(closer))) {
                block.chop(qsizetype(qstrlen(closer)));
                break;
            }
        }
    }
    return block.trimmed();
}

bool parseJson(const QString& text, QJsonValue& value)
{
    QByteArray bytes = text.toUtf8();
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Only single bytes are replaced; UTF-8 multi-byte sequences never contain these ASCII values,
    // so the text stays valid.
    if (error.error != QJsonParseError::NoError) {
        // Some pages break lines inside strings, which JSON does not allow; as blanks they do no harm.
        for (char& c : bytes) {
            if (c == '\n' || c == '\r' || c == '\t')
                c = ' ';
        }
        document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return false;
    }
    value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return true;
}

QString singleLine(const QJsonValue& value)
{
    // Strings lose HTML entities and runs of blanks. An array gives its first element that yields
    // text, and nested arrays are skipped, so the recursion goes one level deep. Objects, booleans
    // and null give empty.
    if (value.isString())
        return HtmlEntities::toPlainText(value.toString()).simplified();
    if (value.isDouble())
        return RecipeQuantity::portion(value.toDouble());
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            const QString text = element.isArray() ? QString() : singleLine(element);
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

bool isRecipeType(const QString& type)
{
    QString name = type.trimmed();
    for (const char* prefix : { "http://schema.org/", "https://schema.org/", "schema:" }) {
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            name = name.mid(qsizetype(qstrlen(prefix)));
            break;
        }
    }
    return name.compare(QLatin1String("Recipe"), Qt::CaseInsensitive) == 0;
}

bool isRecipe(const QJsonObject& object)
{
    // @type may be a string or a list such as ["Recipe", "NewsArticle"], where any Recipe entry
    // counts. A value of another kind gives an empty array and so false.
    const QJsonValue type = object.value(QLatin1String("@type"));
    if (type.isString())
        return isRecipeType(type.toString());
    for (const QJsonValue& element : type.toArray()) {
        if (isRecipeType(element.toString()))
            return true;
    }
    return false;
}

// A yield given as a schema.org QuantitativeValue: {"value": 8, "unitText": "servings"}, or a
// range of "minValue" and "maxValue".
QString quantitativeValue(const QJsonObject& object)
{
    QString amount = singleLine(object.value(QLatin1String("value")));
    if (amount.isEmpty()) {
        const QString least = singleLine(object.value(QLatin1String("minValue")));
        const QString most = singleLine(object.value(QLatin1String("maxValue")));
        // With both ends "4" and "6" this gives "4-6", and "4-6 servings" with a unit. With only
        // one end, that end alone is used.
        amount = least.isEmpty() || most.isEmpty() ? least + most : least + QLatin1Char('-') + most;
    }
    if (amount.isEmpty())
        return {};
    const QString unit = singleLine(object.value(QLatin1String("unitText")));
    return unit.isEmpty() ? amount : amount + QLatin1Char(' ') + unit;
}

QString yieldText(const QJsonValue& value)
{
    return value.isObject() ? quantitativeValue(value.toObject()) : singleLine(value);
}

// A number among the yields if there is one ("4" of ["4", "4 servings"]), else the first text.
QString servings(const QJsonValue& value)
{
    // Accepts whole or decimal numbers only. ["Serves 6", "6"] gives "6", and ["about 6 people",
    // "Serves 6"] gives "about 6 people". Nested arrays count as empty texts.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!value.isArray())
        return yieldText(value);
    QString first;
    for (const QJsonValue& element : value.toArray()) {
        const QString text = element.isArray() ? QString() : yieldText(element);
        if (number.match(text).hasMatch())
            return text;
        if (first.isEmpty())
            first = text;
    }
    return first;
}

QStringList categories(const QJsonValue& value)
{
    QStringList texts;
    if (value.isString())
        texts << value.toString();
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            texts << element.toString();
    }
    QStringList result;
    for (const QString& text : texts) {
        // A string may hold several categories split by commas: "Dinner, Main course" together
        // with ["Dinner"] gives "Dinner" and "Main course", each once, in first-seen order. The
        // duplicate check is case-sensitive.
        for (const QString& part : HtmlEntities::toPlainText(text).split(QLatin1Char(','))) {
            const QString category = part.simplified();
            if (!category.isEmpty() && !result.contains(category))
                result << category;
        }
    }
    return result;
}

void collectSteps(const QJsonValue& value, QStringList& steps, int depth)
{
    // Depth counts nesting from the recipeInstructions value; deeper parts are dropped without
    // notice.
    if (depth > DeepestLevel)
        return;
    if (value.isString()) {
        for (const QString& line : HtmlEntities::toPlainText(value.toString()).split(QLatin1Char('\n'))) {
            const QString step = line.simplified();
            if (!step.isEmpty())
                steps << step;
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectSteps(element, steps, depth + 1);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains(QLatin1String("itemListElement"))) {
            // A section: its name as a heading, then its steps.
            const QString name = singleLine(object.value(QLatin1String("name")));
            if (!name.isEmpty())
                steps << name;
            collectSteps(object.value(QLatin1String("itemListElement")), steps, depth + 1);
            return;
        }
        // A step object gives its text, or its name when the text is missing or blank. A text with
        // several lines becomes several steps. An object with neither adds nothing.
        const QJsonValue text = object.value(QLatin1String("text"));
        if (text.isString() && !text.toString().trimmed().isEmpty())
            collectSteps(text, steps, depth + 1);
        else if (object.value(QLatin1String("name")).isString())
            collectSteps(object.value(QLatin1String("name")), steps, depth + 1);
    }
}

bool hasDigit(const QString& text)
{
    for (const QChar c : text) {
        // Besides digits, the Latin-1 fractions from U+00BC to U+00BE and the Unicode fraction
        // block from U+2150 to U+215E count, so "½ cup:" is not taken for a heading.
        if (c.isDigit() || (c.unicode() >= 0x00BC && c.unicode() <= 0x00BE)
            || (c.unicode() >= 0x2150 && c.unicode() <= 0x215E))
            return true;
    }
    return false;
}

class RecipeCollector
{
public:
    // The address is trimmed once, so an address of only blanks falls back to each recipe's own
    // url.
    explicit RecipeCollector(const QString& address)
        : m_address(address.trimmed())
    {
    }

    void visit(const QJsonValue& value, int depth)
    {
        // The cap is checked on entry and after each array element, so the walk stops as soon as
        // it is reached.
        if (depth > DeepestLevel || recipes.size() >= MostRecipes)
            return;
        if (value.isArray()) {
            for (const QJsonValue& element : value.toArray()) {
                visit(element, depth + 1);
                if (recipes.size() >= MostRecipes)
                    return;
            }
            return;
        }
        if (!value.isObject())
            return;
        const QJsonObject object = value.toObject();
        // A Recipe object is not searched further, so recipes nested inside one are not collected.
        if (isRecipe(object)) {
            addRecipe(object);
            return;
        }
        // Keys that are absent give undefined values, and those return at once on the next level.
        for (const char* key : { "@graph", "mainEntity", "itemListElement", "item" })
            visit(object.value(QLatin1String(key)), depth + 1);
    }

    QList<ImportedRecipe> recipes;
    int withoutIngredients = 0;

private:
    void addRecipe(const QJsonObject& object)
    {
        ImportedRecipe recipe;
        recipe.title = singleLine(object.value(QLatin1String("name")));
        QJsonValue yield = object.value(QLatin1String("recipeYield"));
        // The "yield" key is read only when recipeYield is absent; an explicit null recipeYield is
        // not undefined, so it still hides "yield".
        if (yield.isUndefined())
            yield = object.value(QLatin1String("yield"));
        recipe.servings = servings(yield);
        recipe.categories = categories(object.value(QLatin1String("recipeCategory")));
        QJsonValue ingredients = object.value(QLatin1String("recipeIngredient"));
        if (ingredients.isUndefined())
            ingredients = object.value(QLatin1String("ingredients"));
        addIngredients(recipe, ingredients);
        // A page's second Recipe block is often a teaser or a rating without ingredients: it
        // would only become an empty menu item.
        if (recipe.ingredients.isEmpty()) {
            ++withoutIngredients;
            return;
        }

        QStringList steps;
        collectSteps(object.value(QLatin1String("recipeInstructions")), steps, 0);
        // The page address passed to read wins over the recipe's own url.
        const QString source
            = m_address.isEmpty() ? singleLine(object.value(QLatin1String("url"))) : m_address;
        if (!source.isEmpty())
            steps << QStringLiteral("Source: ") + source;
        recipe.directions = steps.join(QLatin1Char('\n'));

        // The parts are joined with U+001F so that the title and the directions cannot run into
        // each other. Portions are part of the key, so the same recipe with other amounts is kept
        // as a second one. m_seen lives as long as the collector, so repeats are found across
        // blocks.
        QString key = recipe.title + QChar(0x1F) + recipe.directions;
        for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients)
            key += QChar(0x1F) + ingredient.name + QLatin1Char('|') + ingredient.portion;
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        recipes << recipe;
    }

    // An ingredient line, or the name of the group of lines after it.
    struct Entry
    {
        QString text;
        bool heading = false;
    };

    // Pages list ingredients as strings, as lines of one string, as groups (arrays of lines, or
    // objects with a name and their own list) and as objects holding the line's text.
    static void collectEntries(const QJsonValue& value, QList<Entry>& entries, int depth)
    {
        if (depth > DeepestLevel)
            return;
        if (value.isString()) {
            // Blank lines are kept here and dropped later in addIngredients; like headings, they
            // still take an index, which becomes the ingredient's line.
            for (const QString& line : HtmlEntities::toPlainText(value.toString()).split(QLatin1Char('\n')))
                entries.append({ line, false });
        } else if (value.isArray()) {
            for (const QJsonValue& element : value.toArray())
                collectEntries(element, entries, depth + 1);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            // An object with a list under one of these keys is a group. Its name, or its headline,
            // without a trailing colon becomes a heading entry, and then its members follow. Only
            // the first key found, in this order, is read.
            for (const char* key : { "itemListElement", "recipeIngredient", "ingredients", "items" }) {
                const QJsonValue members = object.value(QLatin1String(key));
                if (members.isUndefined())
                    continue;
                QString name = singleLine(object.value(QLatin1String("name")));
                if (name.isEmpty())
                    name = singleLine(object.value(QLatin1String("headline")));
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                if (!name.trimmed().isEmpty())
                    entries.append({ name.trimmed(), true });
                collectEntries(members, entries, depth + 1);
                return;
            }
            // Any other object stands for one line: its text, or its name when the text is missing
            // or blank.
            for (const char* key : { "text", "name" }) {
                const QJsonValue text = object.value(QLatin1String(key));
                if (text.isString() && !text.toString().trimmed().isEmpty()) {
                    collectEntries(text, entries, depth + 1);
                    return;
                }
            }
        }
    }

    // Web pages have no line numbers that mean anything to the user: the rows are numbered in
    // their order, and what is told about them names the ingredient instead of a line.
    static void addIngredients(ImportedRecipe& recipe, const QJsonValue& value)
    {
        QList<Entry> entries;
        collectEntries(value, entries, 0);
        QString section;
        int cut = 0;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString text = IngredientLineParser::cleaned(entries.at(i).text);
            if (text.isEmpty())
                continue;
            // A heading comes either from a group or from a cleaned line ending in ":" with no
            // digit. "Topping:" sets the section "Topping", while "2 cups:" stays an ingredient.
            // Group names keep their text as cleaned, since their colon was removed in
            // collectEntries.
            if (entries.at(i).heading || (text.endsWith(QLatin1Char(':')) && !hasDigit(text))) {
                section = entries.at(i).heading ? text : text.chopped(1).trimmed();
                continue;
            }
            // Lines past the limit are only counted; the count goes into a single problem after
            // the loop.
            if (recipe.ingredients.size() >= ImportedRecipe::IngredientLimit) {
                ++cut;
                continue;
            }
            // The parser gets the raw entry text, while the message below quotes the cleaned text.
            const IngredientLineParser::Result result = IngredientLineParser::parse(entries.at(i).text);
            ImportedRecipe::Ingredient ingredient = result.ingredient;
            ingredient.line = int(i) + 1;
            ingredient.section = section;
            if (!result.split) {
                // A line that cannot be split is still kept as an ingredient; only a problem is
                // recorded.
                recipe.problems.append({ 0,
                    QStringLiteral("The ingredient \"%1\" could not be split into portion, unit and name.")
                        .arg(text) });
            }
            recipe.ingredients << ingredient;
        }
        if (cut > 0) {
            recipe.problems.append({ 0,
                QStringLiteral("%1 more ingredients were left out: a menu item holds at most %2.")
                    .arg(cut)
                    .arg(ImportedRecipe::IngredientLimit) });
        }
    }

    QString m_address;
    QSet<QString> m_seen;
};

} // namespace

namespace WebRecipeReader {

QString noRecipeMessage()
{
    return QStringLiteral("No recipe found on this page");
}

QString noIngredientsMessage()
{
    return QStringLiteral("The recipe on this page lists no ingredients");
}

Result read(const QByteArray& bytes, const QString& address)
{
    // A JSON file saved from a page is recognised by its first non-blank character being { or [,
    // and it is then read whole as a single block.
    const QString text = RecipeText::decode(bytes);
    qsizetype start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    const bool json
        = start < text.size() && (text.at(start) == QLatin1Char('{') || text.at(start) == QLatin1Char('['));
    const QStringList blocks = json ? QStringList { text } : jsonBlocks(text);

    RecipeCollector collector(address);
    for (const QString& block : blocks) {
        QJsonValue value;
        // Blocks that do not parse are skipped. The rest share one collector, so the recipe cap
        // and the check for repeats cover the whole page.
        if (parseJson(unwrapped(block), value))
            collector.visit(value, 0);
    }
    Result result;
    result.recipes = collector.recipes;
    if (result.recipes.isEmpty())
        result.message = collector.withoutIngredients > 0 ? noIngredientsMessage() : noRecipeMessage();
    return result;
}

} // namespace WebRecipeReader

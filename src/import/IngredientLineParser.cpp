/*
 * Splits one ingredient line from a recipe file into a name, a portion, a unit and a note. parse
 * first cleans the text (HTML entities, invisible characters, leading bullets); then LineParser
 * works on the cleaned string by position. lex gives one token from an index, and the const read
 * functions report what they found and where it ended without moving anything, so parse can try a
 * reading and drop it. Everything on the line besides the name is collected in m_notes and joined
 * with "; " into the note. A line that cannot be one row comes back unsplit: the whole cleaned
 * line as the name.
 */
#include "import/IngredientLineParser.h"

#include "import/HtmlEntities.h"
#include "import/RecipeQuantity.h"
#include "import/RecipeUnits.h"
#include "plan/UnitKinds.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace {

// Only ASCII 0-9, not every Unicode digit, since lex copies digit runs straight into a number's
// text.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isVulgarFraction(QChar c)
{
    const char16_t code = c.unicode();
    // Each character in these two ranges is lexed as a one-character fraction token.
    return (code >= 0x00BC && code <= 0x00BE) || (code >= 0x2150 && code <= 0x215E);
}

bool isDash(QChar c)
{
    const char16_t code = c.unicode();
    // The ASCII hyphen and each listed code point count as a dash, so ranges and separators read
    // the same whichever dash a page used.
    return code == u'-' || (code >= 0x2010 && code <= 0x2014) || code == 0x2212;
}

// Marks some pages put in front of each line: checkboxes, bullets, ticks.
bool isBullet(QChar c)
{
    // The list includes the ASCII asterisk, so cleaned also strips a leading "*".
    static const char16_t Bullets[]
        = { 0x25A2, 0x2610, 0x2611, 0x25A1, 0x25A0, 0x2022, 0x00B7, 0x25CF, 0x25E6, 0x25AA, 0x25AB, 0x2713,
              0x2714, 0x2023, 0x2043, 0x25CB, 0x25EF, 0x2219, 0x2756, 0x27A2, u'*' };
    for (const char16_t bullet : Bullets) {
        if (c.unicode() == bullet)
            return true;
    }
    return false;
}

bool isSpace(QChar c)
{
    // Only the ASCII space: cleaned has already turned every other blank into one.
    return c == QLatin1Char(' ');
}

// Lower-cases and drops one trailing point, but leaves a lone "." as it is; "Lg." becomes "lg".
QString lowerWithoutPoint(const QString& word)
{
    QString key = word.toLower();
    if (key.size() > 1 && key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key;
}

// Compares whole words with case and one trailing point ignored: "About" and "approx." match,
// "abouts" does not.
bool isOneOf(const QString& word, std::initializer_list<const char*> words)
{
    const QString key = lowerWithoutPoint(word);
    for (const char* candidate : words) {
        if (key == QLatin1String(candidate))
            return true;
    }
    return false;
}

// Words about the size of a measure rather than the ingredient: "1 heaping cup", "2 large cloves".
bool isMeasureWord(const QString& word)
{
    return isOneOf(word,
        { "heaping", "heaped", "level", "scant", "rounded", "generous", "good", "large", "small", "medium",
            "big", "extra-large", "lg", "sm", "md", "med" });
}

bool isEditorUnit(const QString& unit)
{
    // The editor's units are fetched once, on the first call, and compared exactly, case included.
    static const QStringList EditorUnits = UnitKinds::editorUnits();
    return EditorUnits.contains(unit);
}

// Units that are the editor's keep their spelling; other measures are written in lower case.
QString unitText(const RecipeUnits::Mapping& mapping)
{
    if (isEditorUnit(mapping.unit))
        return mapping.unit;
    return mapping.unit.toLower();
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// Words for the size of a piece rather than an amount of the ingredient.
bool isLengthWord(const QString& word)
{
    // A lone double quote counts too, so the inch mark run on to the number in `2" piece` reads as
    // a length.
    return isOneOf(word, { "inch", "inches", "in", "cm", "mm", "\"" });
}

// One piece of the line: its kind, its span [start, end) after the blanks before it are skipped,
// and, for numbers, words and brackets, the text to use.
struct Token
{
    enum class Kind
    {
        End,
        Number,
        Dash,
        Plus,
        Slash,
        Paren,
        Comma,
        Word
    };
    Kind kind = Kind::End;
    qsizetype start = 0;
    qsizetype end = 0;
    QString text; // a number as RecipeQuantity reads it, the words inside parentheses, or the word
    bool integer = false; // a number of digits only
    bool fraction = false; // a fraction on its own: "1/2", "½"
    // Computed at the position lex starts from, so a token at the very start of the text is glued
    // too; measureFirst tests start == 0 separately.
    bool glued = false; // no blank in front of it

    bool isWord() const { return kind == Kind::Word; }
};

class LineParser
{
public:
    explicit LineParser(const QString& text)
        : m_text(text)
    {
    }

    IngredientLineParser::Result parse();

private:
    struct Number
    {
        bool found = false;
        QString text;
        qsizetype end = 0;
    };
    struct Unit
    {
        bool found = false;
        RecipeUnits::Mapping mapping;
        QString word; // as written
        QString alternative; // "7oz" of "200g/7oz"
        qsizetype end = 0;
    };
    struct Size
    {
        bool found = false;
        bool times = false; // written "2 x 400g"
        QString text;
        QString number;
        Unit unit;
        qsizetype end = 0;
    };

    Token lex(qsizetype position) const;
    Number readNumber(qsizetype position) const;
    Number readQuantity(qsizetype position) const;
    Unit readUnit(qsizetype position) const;
    Size readSize(qsizetype position) const;
    QString alternativeMeasure(QString alternative, qsizetype& position) const;
    void readMoreOfTheMeasure(const QString& unit, double& value, qsizetype& position);
    bool readTail(qsizetype position, bool afterMeasure, QString& name);
    QString measureFirst() const;

    // A reference to the text, which must outlive the parser.
    const QString& m_text;
    // Filled as parse goes; the order of the additions is the note's order.
    QStringList m_notes;
};

// Reads one token after any blanks: a number, a fraction character, a dash, plus, slash, comma or
// semicolon, a bracketed group up to its matching close, an "x" right before a digit, or else a
// word. At the end of the text it gives End, with start and end both at the text's size.
Token LineParser::lex(qsizetype position) const
{
    Token token;
    qsizetype i = position;
    token.glued = i < m_text.size() && !isSpace(m_text.at(i));
    while (i < m_text.size() && isSpace(m_text.at(i)))
        ++i;
    token.start = i;
    token.end = i;
    if (i >= m_text.size())
        return token;
    const QChar c = m_text.at(i);
    const auto digitsFrom = [this](qsizetype from) {
        qsizetype to = from;
        while (to < m_text.size() && isAsciiDigit(m_text.at(to)))
            ++to;
        return to;
    };
    if (isAsciiDigit(c)
        || (c == QLatin1Char('.') && i + 1 < m_text.size() && isAsciiDigit(m_text.at(i + 1)))) {
        token.kind = Token::Kind::Number;
        qsizetype end = digitsFrom(i);
        token.text = m_text.mid(i, end - i);
        token.integer = !token.text.isEmpty();
        // A separator counts only when a digit follows it, so "2/" or "1." ends the number at its
        // digits. Only one separator is read: "1.5/2" gives "1.5".
        if (end + 1 < m_text.size() && isAsciiDigit(m_text.at(end + 1))) {
            const QChar separator = m_text.at(end);
            if (separator == QLatin1Char('/') && token.integer) {
                const qsizetype denominator = digitsFrom(end + 1);
                token.text = m_text.mid(i, denominator - i);
                token.integer = false;
                token.fraction = true;
                end = denominator;
            } else if (separator == QLatin1Char('.')) {
                const qsizetype decimals = digitsFrom(end + 1);
                token.text = m_text.mid(i, decimals - i);
                token.integer = false;
                end = decimals;
            } else if (separator == QLatin1Char(',') && token.integer) {
                // "1,5" is a decimal comma, "1,000" a thousands separator.
                const qsizetype decimals = digitsFrom(end + 1);
                // With one or two digits after the comma, "1,5" becomes "1.5"; with three, "1,000"
                // becomes "1000". With four or more, as in "1,2345", the number stays "1" and the
                // comma comes next.
                if (decimals - end - 1 <= 2) {
                    token.text += QLatin1Char('.') + m_text.mid(end + 1, decimals - end - 1);
                    token.integer = false;
                    end = decimals;
                } else if (decimals - end - 1 == 3) {
                    token.text += m_text.mid(end + 1, 3);
                    end = decimals;
                }
            }
        }
        token.end = end;
        return token;
    }
    // Every other token takes at least the one character at i.
    token.end = i + 1;
    if (isVulgarFraction(c)) {
        token.kind = Token::Kind::Number;
        token.fraction = true;
        token.text = c;
    } else if (isDash(c)) {
        token.kind = Token::Kind::Dash;
    } else if (c == QLatin1Char('+')) {
        token.kind = Token::Kind::Plus;
    } else if (c == QLatin1Char('/')) {
        token.kind = Token::Kind::Slash;
    } else if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
        token.kind = Token::Kind::Comma;
    } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
        // Round and square brackets share one depth count, so "(a [b])" closes at the final
        // bracket and a ")" may close a "[". With no close at all, the lone bracket becomes a
        // one-character word.
        int depth = 0;
        qsizetype close = i;
        for (; close < m_text.size(); ++close) {
            const QChar d = m_text.at(close);
            if (d == QLatin1Char('(') || d == QLatin1Char('['))
                ++depth;
            else if ((d == QLatin1Char(')') || d == QLatin1Char(']')) && --depth == 0)
                break;
        }
        if (close < m_text.size()) {
            token.kind = Token::Kind::Paren;
            token.text = m_text.mid(i + 1, close - i - 1).trimmed();
            token.end = close + 1;
        } else {
            token.kind = Token::Kind::Word;
            token.text = c;
        }
    } else if ((c == QLatin1Char('x') || c == QLatin1Char('X') || c == QChar(0x00D7)) && i + 1 < m_text.size()
        && isAsciiDigit(m_text.at(i + 1))) {
        // "2x400g"
        token.kind = Token::Kind::Word;
        // The text is "x" whichever multiplication sign was written. An "x" followed by a blank is
        // lexed by the last branch as the word "x" instead.
        token.text = QStringLiteral("x");
    } else {
        qsizetype end = i;
        while (end < m_text.size()) {
            const QChar d = m_text.at(end);
            if (isSpace(d) || d == QLatin1Char(',') || d == QLatin1Char(';') || d == QLatin1Char('(')
                || d == QLatin1Char(')') || d == QLatin1Char('[') || d == QLatin1Char(']')
                || d == QLatin1Char('+'))
                break;
            ++end;
        }
        token.kind = Token::Kind::Word;
        // A word stops before a bracket, comma, semicolon or plus, but not before a slash or a
        // dash, so "g/7oz" and "extra-large" stay single words.
        token.end = std::max(end, i + 1);
        token.text = m_text.mid(i, token.end - i);
    }
    return token;
}

// A number, a whole number and a fraction ("1 1/2", "1½", "1 and 1/2"), or a number word.
LineParser::Number LineParser::readNumber(qsizetype position) const
{
    Number number;
    const Token first = lex(position);
    if (first.kind == Token::Kind::Number) {
        number = { true, first.text, first.end };
        // A fraction is joined only to a whole number: "1 1/2" and "1 and ½" become "1 1/2" and "1
        // ½", while "1.5 1/2" stops at "1.5". When "and" is not followed by a fraction, the number
        // ends before "and". A number word for which numberWord gives 0 is no number.
        if (first.integer) {
            Token next = lex(first.end);
            if (next.isWord() && next.text.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
                next = lex(next.end);
            if (next.kind == Token::Kind::Number && next.fraction)
                number = { true, first.text + QLatin1Char(' ') + next.text, next.end };
        }
    } else if (first.isWord()) {
        if (const int value = RecipeQuantity::numberWord(first.text))
            number = { true, QString::number(value), first.end };
    }
    return number;
}

// A number, or a range of two: "2-3", "2 - 3", "1 -2", "2 to 3", "2 or 3".
LineParser::Number LineParser::readQuantity(qsizetype position) const
{
    Number low = readNumber(position);
    if (!low.found)
        return low;
    const Token between = lex(low.end);
    const bool joins
        = between.kind == Token::Kind::Dash || (between.isWord() && isOneOf(between.text, { "to", "or" }));
    // The range text is always "low-high", whatever joined it, so "2 to 3" becomes "2-3". A dash
    // or joining word with no number after it is left unread.
    if (joins) {
        const Number high = readNumber(between.end);
        if (high.found)
            return { true, low.text + QLatin1Char('-') + high.text, high.end };
    }
    return low;
}

// Tries, in order: a known phrase starting at the token, "fl oz" written as two words, the word
// itself, the part up to a point inside it, and the part before a slash. word is the text used, as
// written, and end is just past it.
LineParser::Unit LineParser::readUnit(qsizetype position) const
{
    Unit unit;
    Token token = lex(position);
    if (!token.isWord())
        return unit;
    qsizetype phraseLength = 0;
    const RecipeUnits::Mapping phrase
        = RecipeUnits::fromLeadingPhrase(QStringView(m_text).mid(token.start), phraseLength);
    if (phrase.known)
        return { true, phrase, m_text.mid(token.start, phraseLength), QString(), token.start + phraseLength };
    // "3 cups* flour": a mark for a footnote
    while (token.text.size() > 1 && token.text.endsWith(QLatin1Char('*')))
        token.text.chop(1);
    const auto mapWord = [](const QString& word) {
        QString key = word;
        // A two-character abbreviation such as "c." loses its point before the single-letter test.
        if (key.size() == 2 && key.endsWith(QLatin1Char('.')))
            key.chop(1);
        if (key.size() == 1) {
            // Single letters only stand for a unit right after a number.
            const char letter = key.at(0).toLatin1();
            // So "2 c flour" reads c as cup. T, t, g, l and L go to RecipeUnits::fromWord with
            // their case as written, and any other single letter is no unit.
            if (letter == 'c' || letter == 'C')
                return RecipeUnits::Mapping { QStringLiteral("cup"), 1, true };
            if (letter == 'T' || letter == 't' || letter == 'g' || letter == 'l' || letter == 'L')
                return RecipeUnits::fromWord(key);
            return RecipeUnits::Mapping();
        }
        return RecipeUnits::fromLeadingWord(word);
    };
    if (isOneOf(token.text, { "fl", "fluid" })) {
        const Token next = lex(token.end);
        if (next.isWord() && isOneOf(next.text, { "oz", "ounce", "ounces" }))
            return { true, { QStringLiteral("fl oz"), 1, true },
                m_text.mid(token.start, next.end - token.start), QString(), next.end };
    }
    // Stars taken off token.text for the lookup are still covered by token.end, so "cups*" is used
    // up whole.
    RecipeUnits::Mapping mapping = mapWord(token.text);
    if (mapping.known)
        return { true, mapping, token.text, QString(), token.end };
    // "tsp.vanilla": an abbreviation run into the name
    const qsizetype point = token.text.indexOf(QLatin1Char('.'));
    // The point must be inside the word and followed by a letter. "tsp.vanilla" reads "tsp." and
    // ends just after the point, leaving "vanilla" for the name.
    if (point > 0 && point + 1 < token.text.size() && token.text.at(point + 1).isLetter()) {
        mapping = mapWord(token.text.left(point + 1));
        if (mapping.known)
            return { true, mapping, token.text.left(point + 1), QString(), token.start + point + 1 };
    }
    // "g/7oz", "cup/240ml": a unit and the same amount in another one
    const qsizetype slash = token.text.indexOf(QLatin1Char('/'));
    // The part after the slash is kept as the alternative: "g/7oz" gives the gram mapping with
    // "7oz", which parse passes to alternativeMeasure.
    if (slash > 0 && slash + 1 < token.text.size()) {
        mapping = mapWord(token.text.left(slash));
        if (mapping.known)
            return { true, mapping, token.text.left(slash), token.text.mid(slash + 1), token.end };
    }
    return unit;
}

// A size in front of a container or piece: "14 oz", "15-ounce", "400g", "2-inch", "x 400g".
LineParser::Size LineParser::readSize(qsizetype position) const
{
    // A number, after an optional "x", then a unit or length word, either after a blank or joined
    // by a dash glued to the number. The size text runs from the number to the end of the unit;
    // the "x" is left out of it and only sets times.
    Size size;
    Token token = lex(position);
    qsizetype next = position;
    if (token.isWord() && (isOneOf(token.text, { "x" }) || token.text == QString(QChar(0x00D7)))) {
        size.times = true;
        next = token.end;
    }
    const Token first = lex(next);
    if (first.kind != Token::Kind::Number)
        return size;
    const Number number = readNumber(next);
    qsizetype afterNumber = number.end;
    const Token dash = lex(afterNumber);
    // Only a dash run on to the number is stepped over. In "15 - ounce" the next token is then the
    // dash, not a word, so there is no size.
    if (dash.kind == Token::Kind::Dash && dash.glued)
        afterNumber = dash.end;
    const Token word = lex(afterNumber);
    // "15-ounce", and "8- ounce" with the blank in the wrong place
    if (!word.isWord() || (afterNumber != number.end && !word.glued && !dash.glued))
        return size;
    Unit unit = readUnit(afterNumber);
    // A length word that is no unit, as in "2-inch", still makes a size. Its end is the word's end
    // and its unit stays unfound, which callers check.
    if (!unit.found && !isLengthWord(word.text))
        return size;
    if (!unit.found)
        unit.end = word.end;
    size.found = true;
    size.number = number.text;
    size.unit = unit;
    size.end = unit.end;
    size.text = m_text.mid(first.start, unit.end - first.start);
    return size;
}

// The rest of a measure after a slash: "1 litre/1¾ pints", "75ml/2½fl oz", "1.5kg/3lb 5oz".
QString LineParser::alternativeMeasure(QString alternative, qsizetype& position) const
{
    // Extends the text after the slash. When that text has no letters yet, a unit in the next word
    // is added ("1 litre/1¾ pints" gets "pints"). "oz" is added after a trailing "fl". Then one
    // more size with no blank inside, such as "5oz", is added, so "5 oz" is not. position moves
    // past whatever was added.
    const Token next = lex(position);
    if (next.isWord()) {
        const Unit unit = hasLetter(alternative) ? Unit() : readUnit(position);
        const bool ounces = alternative.endsWith(QLatin1String("fl"), Qt::CaseInsensitive)
            && isOneOf(next.text, { "oz", "ounce", "ounces" });
        const qsizetype end = unit.found ? unit.end : next.end;
        if (unit.found || ounces) {
            alternative += QLatin1Char(' ') + m_text.mid(next.start, end - next.start);
            position = end;
        }
    }
    const Size more = readSize(position);
    if (more.found && more.unit.found && !more.times && !more.text.contains(QLatin1Char(' '))) {
        alternative += QLatin1Char(' ') + more.text;
        position = more.end;
    }
    return alternative;
}

// What else belongs to the measure: the ounces of "1 lb. 8 oz.", the container of "400g can".
void LineParser::readMoreOfTheMeasure(const QString& unit, double& value, qsizetype& position)
{
    // For pounds, a following amount in ounces is added as sixteenths: "1 lb 8 oz" gives 1 + 8/16
    // = 1.5.
    if (unit == QLatin1String("lb")) {
        const Number ounces = readNumber(position);
        if (ounces.found) {
            const Unit ounceUnit = readUnit(ounces.end);
            const RecipeQuantity::Reading reading = RecipeQuantity::read(ounces.text);
            if (ounceUnit.found && ounceUnit.mapping.unit == QLatin1String("oz") && reading.hasValue) {
                value += reading.value / 16;
                position = ounceUnit.end;
            }
        }
    }
    const Token next = lex(position);
    // A container word after one of the editor's units goes into the notes and is used up, so it
    // stays out of the name.
    if (next.isWord() && RecipeUnits::isContainer(next.text) && isEditorUnit(unit)) {
        m_notes << next.text;
        position = next.end;
    }
}

// Name and note from the rest of the line. False when the rest cannot be one ingredient.
bool LineParser::readTail(qsizetype position, bool afterMeasure, QString& name)
{
    // The name is what is left after cutting at the first comma or spaced dash outside brackets,
    // moving bracketed text into the notes, refusing added amounts, and taking off a closing
    // phrase, the measure's preposition and any trailing points, colons, stars and the listed
    // mark. A leading dash is dropped only when a blank follows it or it stands alone. The notes
    // are added in this order: bracketed text, the text after the cut, then the closing phrase.
    QString tail = m_text.mid(position).trimmed();
    // "2 - Brown Onions", "2 Tbsp (40ml) - Olive Oil": a dash between the measure and the name
    if (!tail.isEmpty() && isDash(tail.front()) && (tail.size() == 1 || isSpace(tail.at(1))))
        tail = tail.mid(1).trimmed();
    // The first comma outside parentheses ends the name; so does a dash between blanks.
    QString main;
    QString comment;
    QStringList parenthesised;
    int depth = 0;
    qsizetype cut = -1;
    // The depth count keeps commas inside brackets, so "tomatoes (peeled, chopped)" is not cut.
    for (qsizetype i = 0; i < tail.size() && cut < 0; ++i) {
        const QChar c = tail.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        else if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            // "boneless, skinless chicken" is one name.
            const QString before = tail.left(i).trimmed();
            // Only the last word before a comma is tested, so the comma after "boneless" is passed
            // over and the name runs on to the next comma.
            const QString lastWord = before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1);
            if (!isOneOf(lastWord, { "boneless", "skinless", "bone-in", "skin-on" }))
                cut = i;
        } else if (depth == 0 && isDash(c) && i > 0 && isSpace(tail.at(i - 1)) && i + 1 < tail.size()
            && isSpace(tail.at(i + 1)))
            cut = i;
    }
    if (cut >= 0) {
        main = tail.left(cut);
        comment = tail.mid(cut + 1).trimmed();
    } else {
        main = tail;
    }

    // Parentheses leave the name for the note.
    QString bare;
    QString inner;
    depth = 0;
    // Only the outermost brackets are taken out; nested brackets stay in the inner text. Each
    // group taken out leaves a blank, so the words on either side stay apart. An unclosed group
    // goes back into the name as "(" followed by its text.
    for (const QChar c : main) {
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            if (depth++ > 0)
                inner += c;
        } else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0) {
            if (--depth > 0) {
                inner += c;
            } else {
                if (!inner.trimmed().isEmpty())
                    parenthesised << inner.trimmed();
                inner.clear();
                bare += QLatin1Char(' ');
            }
        } else if (depth > 0) {
            inner += c;
        } else {
            bare += c;
        }
    }
    if (depth > 0)
        bare += QLatin1Char('(') + inner;
    bare = bare.simplified();

    // Two amounts added up do not make one row.
    static const QRegularExpression addedAmount(
        QStringLiteral("(\\+|\\bplus\\b)\\s*[0-9\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]"),
        QRegularExpression::CaseInsensitiveOption);
    // For example, "flour plus 2 tbsp" makes readTail return false, and parse then gives the whole
    // line unsplit.
    if (addedAmount.match(bare).hasMatch())
        return false;

    QString closing;
    static const QRegularExpression closingPhrase(
        QStringLiteral(
            "\\s+((?:or |plus )?(?:more )?to taste|as needed|as required|optional|(?:for|to) "
            "(?:deep )?(?:garnish|garnishing|serve|serving|fry|frying|dusting|greasing|brushing|"
            "drizzling|sprinkling|topping|decorate|decorating)|q\\.\\s?b\\.?|nach (?:Geschmack|Belieben)|"
            "zum Abschmecken|(?:al|a) gusto|a gosto|a piacere|à volonté|selon (?:le )?goût|naar smaak|efter "
            "smak|"
            "dle chuti|podle chuti|ízlés szerint|isteğe bağlı)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch phrase = closingPhrase.match(bare);
    // The phrase must end the name and follow a blank. It goes into the note as written: "salt to
    // taste" leaves "salt".
    if (phrase.hasMatch()) {
        closing = phrase.captured(1);
        bare.truncate(phrase.capturedStart());
    }

    // "of garlic", "de farine", "di burro", "d'huile": the measure's preposition
    if (afterMeasure)
        bare = RecipeUnits::withoutPreposition(bare);
    else if (bare.startsWith(QLatin1String("of "), Qt::CaseInsensitive))
        bare = bare.mid(3);
    // Done after the preposition is removed, so points and marks right before the end are taken
    // off too.
    while (!bare.isEmpty()
        && (bare.back() == QLatin1Char('.') || bare.back() == QLatin1Char(':')
            || bare.back() == QLatin1Char('*') || bare.back() == QChar(0x2020) || isSpace(bare.back())))
        bare.chop(1);
    name = bare.trimmed();
    m_notes << parenthesised;
    if (!comment.isEmpty())
        m_notes << comment;
    if (!closing.isEmpty())
        m_notes << closing;
    return true;
}

// A measure written after the name ("Mehl 500 g", "Sel - 1 pincée", "Tortilla 2 ks") put in
// front of it; empty when the line does not end in one. A bare number counts only after a dash or
// colon ("Eier: 3").
QString LineParser::measureFirst() const
{
    // Looks for a number that is neither at the start nor run on to the text before it, reads a
    // quantity and an optional unit from it, and needs the line to end there. "Salt - 2 tsp" gives
    // "2 tsp Salt"; "Eggs 3" gives nothing, having neither a unit nor a dash or colon.
    qsizetype position = 0;
    // At most 64 tokens are looked at; a longer line is not reordered.
    for (int guard = 0; guard < 64; ++guard) {
        const Token token = lex(position);
        if (token.kind == Token::Kind::End)
            return {};
        position = token.end;
        // A number run on to what comes before it, such as the 2 of "x2", is passed over.
        if (token.kind != Token::Kind::Number || token.glued || token.start == 0)
            continue;
        const Number quantity = readQuantity(token.start);
        const Unit unit = readUnit(quantity.end);
        // The first number whose measure reads to the end of the line decides, whether or not the
        // name before it is usable.
        if (lex(unit.found ? unit.end : quantity.end).kind != Token::Kind::End)
            continue;
        QString name = m_text.left(token.start).trimmed();
        const bool separated = !name.isEmpty() && (isDash(name.back()) || name.back() == QLatin1Char(':'));
        if (separated)
            name.chop(1);
        name = name.trimmed();
        if (name.isEmpty() || !hasLetter(name) || (!unit.found && !separated))
            return {};
        return m_text.mid(token.start).trimmed() + QLatin1Char(' ') + name;
    }
    return {};
}

// Steps, in order: reorder a measure written after the name, move a leading "about" word or size
// word into the notes, read a quantity or a quantity word, then any sizes, the unit and the rest
// of the measure, and finally the name from the tail. Any step that finds the line cannot be one
// row returns unsplit, which has no portion or unit.
IngredientLineParser::Result LineParser::parse()
{
    IngredientLineParser::Result unsplit;
    unsplit.ingredient.name = m_text;
    if (m_text.isEmpty())
        return unsplit;

    qsizetype position = 0;
    const Token first = lex(0);
    // Only a line that does not begin with a quantity is tried for a measure written last. The
    // reordered text goes to a new parser, which keeps its own notes.
    if (!readQuantity(0).found) {
        const QString reordered = measureFirst();
        if (!reordered.isEmpty())
            return LineParser(reordered).parse();
    }
    // "about 2 cups rice" puts "about" into the notes and reads on from "2". The word is taken
    // only when a quantity follows it.
    if (first.isWord()
        && (isOneOf(first.text, { "about", "approx", "approximately", "around", "roughly", "ca" })
            || isMeasureWord(first.text))
        && readQuantity(first.end).found) {
        m_notes << first.text;
        position = first.end;
    }

    bool hasQuantity = false;
    double value = 0;
    const Number quantity = readQuantity(position);
    if (quantity.found) {
        const RecipeQuantity::Reading reading = RecipeQuantity::read(quantity.text);
        // A quantity that RecipeQuantity cannot read, or reads without a value, gives up the
        // split.
        if (!reading.understood || !reading.hasValue)
            return unsplit;
        hasQuantity = true;
        value = reading.value;
        if (!reading.note.isEmpty())
            m_notes << reading.note;
        position = quantity.end;
    } else if (first.isWord() && position == 0) {
        // "a pinch of salt", "an onion", "an 8-ounce package", "half a lemon", "Pinch of salt"
        const Token next = lex(first.end);
        const Unit unitNext = readUnit(first.end);
        // A next word that maps to "ea" is not counted as a measure here.
        const bool measureNext = unitNext.found && unitNext.mapping.unit != QLatin1String("ea");
        if (isOneOf(first.text, { "a", "an" })) {
            // With a vague word next, as in "a few sprigs", no quantity is set and the whole text
            // goes on to become the name. "good" is not vague when a unit follows it.
            const bool vague = next.isWord() && !measureNext
                && !(isMeasureWord(next.text) && readUnit(next.end).found)
                && isOneOf(next.text,
                    { "few", "little", "bit", "couple", "good", "squeeze", "drizzle", "glug", "sprinkle",
                        "sprinkling", "touch", "hint", "lot", "dollop" });
            // An "a" or "an" with nothing after it is no quantity.
            if (next.kind != Token::Kind::End && !vague) {
                hasQuantity = true;
                value = 1;
                position = first.end;
            }
        } else if (measureNext
            && isOneOf(first.text, { "un", "une", "una", "uno", "ein", "eine", "een", "um", "uma", "egy" })) {
            // "un pizzico di pepe", "eine Prise Salz"
            hasQuantity = true;
            value = 1;
            position = first.end;
        } else if (isOneOf(first.text, { "half" })) {
            if (next.isWord() && isOneOf(next.text, { "a", "an" })) {
                hasQuantity = true;
                value = 0.5;
                position = next.end;
            } else if (measureNext) {
                hasQuantity = true;
                value = 0.5;
                position = first.end;
            }
        } else if (isOneOf(first.text, { "pinch", "dash", "handful", "splash" })) {
            // The value is 1 but position stays at the word itself, so it is read next as a unit
            // when RecipeUnits knows it; otherwise it stays in the name and the unit becomes ea.
            hasQuantity = true;
            value = 1;
        }
    }

    QString unit;
    QString unitWord;
    // The count before any unit factor, kept for when the unit word turns out to be the name.
    double count = value;
    if (hasQuantity) {
        bool measured = false;
        // Sizes of what the amount counts: "(14 oz)", "15-ounce", "x 400g".
        for (int guard = 0; guard < 4 && !measured; ++guard) {
            // At most four rounds. A bracket group goes into the notes and the loop carries on; a
            // size followed by a container is noted; an "x" size with a plain unit multiplies the
            // value and ends the loop; anything else ends it.
            const Token token = lex(position);
            if (token.kind == Token::Kind::Paren) {
                if (!token.text.isEmpty())
                    m_notes << token.text;
                position = token.end;
                continue;
            }
            const Size size = readSize(position);
            if (!size.found)
                break;
            const Token after = lex(size.end);
            if (after.isWord() && RecipeUnits::isContainer(after.text)) {
                m_notes << size.text;
                position = size.end;
            } else if (size.times && size.unit.found && size.unit.mapping.known
                && size.unit.alternative.isEmpty()) {
                // "2 x 400g chopped tomatoes" is 800 grams.
                const RecipeQuantity::Reading each = RecipeQuantity::read(size.number);
                if (!each.hasValue)
                    break;
                // The value becomes count × each × factor in the mapping's unit: "3 x 0.5 kg"
                // gives 3 × 0.5 × the kilogram mapping's factor.
                value *= each.value * size.unit.mapping.factor;
                unit = size.unit.mapping.unit;
                position = size.end;
                measured = true;
            } else {
                break;
            }
        }
        if (!measured) {
            // "1 heaping cup", "2 large cloves": a word about the measure, not the ingredient
            const Token token = lex(position);
            if (token.isWord() && isMeasureWord(token.text)) {
                const Unit after = readUnit(token.end);
                if (after.found && after.mapping.unit != QLatin1String("ea")) {
                    m_notes << token.text;
                    position = token.end;
                }
            }
            const Unit read = readUnit(position);
            if (read.found) {
                // The value is scaled into the mapping's unit. The unit word as written is kept
                // apart in case it has to become the name.
                value *= read.mapping.factor;
                unit = unitText(read.mapping);
                unitWord = read.word;
                position = read.end;
                if (!read.alternative.isEmpty())
                    m_notes << alternativeMeasure(read.alternative, position);
                readMoreOfTheMeasure(unit, value, position);
                // "1 cup and 2 tablespoons flour"
                const Token next = lex(position);
                // A second measure joined by "and" cannot be stored as one portion.
                if (next.isWord() && isOneOf(next.text, { "and" }) && readNumber(next.end).found
                    && readUnit(readNumber(next.end).end).found)
                    return unsplit;
                // "100 g / 3.5 oz butter"
                if (next.kind == Token::Kind::Slash) {
                    // The other measure after the slash, such as "3.5 oz", goes into the notes
                    // only when it reads as a size with a unit.
                    const Size other = readSize(next.end);
                    if (other.found && other.unit.found) {
                        m_notes << other.text;
                        position = other.end;
                    }
                }
            } else {
                // A quantity with no unit counts pieces.
                unit = QStringLiteral("ea");
            }
        }
    }

    // "2 Tbsp (40ml) - Olive Oil": what the measure is in other units, then a dash
    const Token afterMeasure = lex(position);
    // Only when a dash follows the bracket. Without the dash, the bracket is left for readTail,
    // which moves it into the notes anyway.
    if (hasQuantity && afterMeasure.kind == Token::Kind::Paren
        && lex(afterMeasure.end).kind == Token::Kind::Dash) {
        if (!afterMeasure.text.isEmpty())
            m_notes << afterMeasure.text;
        position = afterMeasure.end;
    }

    QString name;
    // afterMeasure is true only when a unit word was read, so only then is the preposition removed
    // through RecipeUnits.
    if (!readTail(position, !unitWord.isEmpty(), name))
        return unsplit;
    // When the unit word must serve as the name, the count from before scaling comes back and the
    // unit becomes ea. With no unit word, an empty name means the line held only a quantity, and
    // it stays unsplit.
    if (name.isEmpty()) {
        // "4 cloves": the measure was the ingredient.
        if (unitWord.isEmpty())
            return unsplit;
        name = unitWord;
        value = count;
        unit = QStringLiteral("ea");
    }

    IngredientLineParser::Result result;
    result.split = true;
    result.ingredient.name = name;
    result.ingredient.unit = unit;
    // A line without a quantity gets no portion and, because the unit is set only alongside a
    // quantity, an empty unit.
    if (hasQuantity)
        result.ingredient.portion = RecipeQuantity::portion(value);
    result.ingredient.note = m_notes.join(QLatin1String("; "));
    return result;
}

} // namespace

namespace IngredientLineParser {

// Turns HTML entities into text, drops some invisible characters, maps two characters to "/",
// turns every other blank and control character into a space, collapses runs of blanks, and then
// strips leading bullets and dash marks.
QString cleaned(const QString& line)
{
    QString text = HtmlEntities::toPlainText(line);
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t code = c.unicode();
        if (code == 0x200B || code == 0x200C || code == 0x200D || code == 0xFEFF || code == 0x00AD)
            continue;
        // "cupÂ orange": a no-break space in UTF-8 read as Windows-1252 leaves an "Â" at a word's end
        if (code == 0x00C2 && i > 0 && !text.at(i - 1).isSpace() && i + 1 < text.size()
            && text.at(i + 1).isSpace())
            continue;
        if (code == 0x2044 || code == 0x2215)
            plain += QLatin1Char('/');
        else if (c.isSpace() || c.category() == QChar::Other_Control)
            plain += QLatin1Char(' ');
        else
            plain += c;
    }
    plain = plain.simplified();
    qsizetype start = 0;
    while (start < plain.size()) {
        const QChar c = plain.at(start);
        // A dash counts as a mark only when a blank follows it, so "- 2 eggs" loses its dash while
        // "-2 eggs" keeps it.
        const bool dashMark = isDash(c) && start + 1 < plain.size() && isSpace(plain.at(start + 1));
        if (!isBullet(c) && !dashMark && !isSpace(c))
            break;
        ++start;
    }
    return plain.mid(start);
}

Result parse(const QString& line)
{
    const QString text = cleaned(line);
    // The parser holds a reference to text, which lives until parse returns.
    LineParser parser(text);
    return parser.parse();
}

} // namespace IngredientLineParser

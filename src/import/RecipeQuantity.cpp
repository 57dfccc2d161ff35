/*
 * Reads an ingredient line's quantity text into a number, with a note for ranges, for several of a
 * size and for text it cannot read, and formats numbers back as portions. read first normalises
 * the text with plain. It then tries a single or mixed number, then a count times a size, then a
 * range. It refuses a result that is not finite or is above LargestQuantity. readSimple accepts
 * only ASCII digits with at most one point or one slash, within fixed digit counts.
 * looksLikeQuantity and numberWord are standalone checks on a field or a single word.
 */
#include "import/RecipeQuantity.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

// Larger numbers are no portion anyone types; they are kept as text instead.
constexpr double LargestQuantity = 1e9;

// A single-character fraction sign together with its numerator and denominator.
struct VulgarFraction
{
    char16_t character;
    int numerator;
    int denominator;
};

const VulgarFraction VulgarFractions[] = { { 0x00BD, 1, 2 }, { 0x2153, 1, 3 }, { 0x2154, 2, 3 },
    { 0x00BC, 1, 4 }, { 0x00BE, 3, 4 }, { 0x2155, 1, 5 }, { 0x2156, 2, 5 }, { 0x2157, 3, 5 },
    { 0x2158, 4, 5 }, { 0x2159, 1, 6 }, { 0x215A, 5, 6 }, { 0x2150, 1, 7 }, { 0x215B, 1, 8 },
    { 0x215C, 3, 8 }, { 0x215D, 5, 8 }, { 0x215E, 7, 8 }, { 0x2151, 1, 9 }, { 0x2152, 1, 10 } };

const VulgarFraction* vulgarFraction(QChar c)
{
    // A linear search of the table; any other character gives nullptr.
    for (const VulgarFraction& fraction : VulgarFractions) {
        if (fraction.character == c.unicode())
            return &fraction;
    }
    return nullptr;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    // An empty view does not count as all digits, so "/2" and "1/" fail as fractions.
    return !text.isEmpty();
}

// Vulgar fractions spelled out ("1½" -> "1 1/2"), the fraction slash and dashes made plain.
QString plain(QStringView text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (const VulgarFraction* fraction = vulgarFraction(c)) {
            // A digit just before the sign is a whole part, so a blank keeps the two apart: "1½"
            // becomes "1 1/2" rather than "11/2".
            if (!result.isEmpty() && isAsciiDigit(result.back()))
                result += QLatin1Char(' ');
            result += QString::number(fraction->numerator) + QLatin1Char('/')
                + QString::number(fraction->denominator);
        } else if (c == QChar(0x2044) || c == QChar(0x2215)) {
            result += QLatin1Char('/');
        } else if (c == QChar(0x2013) || c == QChar(0x2014) || c == QChar(0x2012)) {
            result += QLatin1Char('-');
        } else {
            result += c;
        }
    }
    // simplified trims the text and folds each run of blanks into one, so the pattern below needs
    // at most one blank on each side of the slash.
    result = result.simplified();
    // "1 / 2" is a fraction with blanks around its slash
    static const QRegularExpression spacedSlash(QStringLiteral("(\\d) ?/ ?(\\d)"));
    // "1 / 2" becomes "1/2", while "1 1/2" keeps the blank between its whole part and its
    // fraction.
    result.replace(spacedSlash, QStringLiteral("\\1/\\2"));
    return result;
}

// One number without a sign: "2", "1.5", ".5", "2/3".
bool readSimple(QStringView text, double& value, bool& isFraction)
{
    isFraction = false;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QStringView numerator = text.left(slash);
        const QStringView denominator = text.mid(slash + 1);
        // At most nine digits on each side keeps both parts exact in a double; no sign, point or
        // blank is allowed in either part.
        if (!allDigits(numerator) || !allDigits(denominator) || numerator.size() > 9
            || denominator.size() > 9)
            return false;
        const double divisor = denominator.toDouble();
        // A zero denominator makes no fraction, so "1/0" is not read.
        if (divisor == 0)
            return false;
        value = numerator.toDouble() / divisor;
        isFraction = true;
        return true;
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView decimals = point < 0 ? QStringView() : text.mid(point + 1);
    // A lone point is not a number, while ".5" reads as 0.5.
    if (whole.isEmpty() && decimals.isEmpty())
        return false;
    if ((!whole.isEmpty() && !allDigits(whole)) || (!decimals.isEmpty() && !allDigits(decimals)))
        return false;
    // At most twelve whole digits, so "1234567890123" is refused here; values above
    // LargestQuantity are refused later by read.
    if (whole.size() > 12)
        return false;
    value = text.toString().toDouble();
    return true;
}

// A number, or a whole number and a fraction: "1 1/2".
bool readNumber(QStringView text, double& value)
{
    // Split on blanks; plain has already folded them, so the parts are the pieces of a mixed
    // number.
    const QStringList parts = text.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool fraction = false;
    if (parts.size() == 1)
        return readSimple(parts.at(0), value, fraction);
    // The whole part must be bare digits, so "1.5 1/2" is refused.
    if (parts.size() != 2 || !allDigits(parts.at(0)))
        return false;
    double whole = 0;
    double part = 0;
    // The second part must be a fraction, and since readSimple resets the flag, fraction holds
    // only the second part's result: "1 1/2" gives 1.5, while "1 2" is refused.
    if (!readSimple(parts.at(0), whole, fraction) || !readSimple(parts.at(1), part, fraction) || !fraction)
        return false;
    value = whole + part;
    return true;
}

} // namespace

namespace RecipeQuantity {

Reading read(QStringView text)
{
    Reading reading;
    // An empty or blank text gives a reading that is understood but has no value.
    const QString quantity = plain(text);
    if (quantity.isEmpty())
        return reading;

    double value = 0;
    bool ok = readNumber(quantity, value);
    if (!ok) {
        // Several of a size: "2x400", "2 * 15", "2×400"
        static const QRegularExpression times(QStringLiteral("^([0-9./ ]+?) ?[xX*\\x{00D7}] ?([0-9./ ]+)$"));
        const QRegularExpressionMatch match = times.match(quantity);
        double count = 0;
        double each = 0;
        if (match.hasMatch() && readNumber(match.captured(1), count) && readNumber(match.captured(2), each)) {
            value = count * each;
            reading.note = quantity;
            ok = true;
        }
    }
    if (!ok) {
        // A range: "2-3", "2 - 3", "2 to 3", "1 à 2", "2 bis 3". "1-1/2" is the old way of writing
        // one and a half.
        qsizetype at = quantity.indexOf(QLatin1Char('-'));
        qsizetype length = 1;
        for (const QLatin1String word :
            { QLatin1String(" to "), QLatin1String(" bis "), QLatin1String(" a "), QLatin1String(" or ") }) {
            if (at < 0) {
                at = quantity.indexOf(word, 0, Qt::CaseInsensitive);
                length = word.size();
            }
        }
        if (at < 0) {
            at = quantity.indexOf(QStringLiteral(" \u00E0 "));
            length = 3;
        }
        // at > 0 needs some text before the joint, so a leading "-3" is no range.
        if (at > 0) {
            const QString low = quantity.left(at).trimmed();
            const QString high = quantity.mid(at + length).trimmed();
            double lowValue = 0;
            double highValue = 0;
            if (readNumber(low, lowValue) && readNumber(high, highValue)) {
                bool fraction = false;
                double ignored = 0;
                // The larger end counts and the note keeps both ends: "2 - 3" gives 3, with "2-3"
                // as the note.
                if (highValue >= lowValue) {
                    value = highValue;
                    reading.note = low + QLatin1Char('-') + high;
                    ok = true;
                } else if (length == 1 && allDigits(low) && readSimple(high, ignored, fraction) && fraction) {
                    value = lowValue + highValue;
                    ok = true;
                }
            }
        }
    }
    // Unread text, a value that is not finite or one above LargestQuantity is marked not
    // understood, with the normalised text as the note and no value.
    if (!ok || !std::isfinite(value) || value > LargestQuantity) {
        reading.understood = false;
        reading.note = quantity;
        return reading;
    }
    reading.hasValue = true;
    reading.value = value;
    return reading;
}

QString portion(double value)
{
    // Formats with two decimals, then drops trailing zeros and a bare point: 1.50 becomes "1.5"
    // and 2.00 becomes "2".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A positive value below 0.005 rounds to "0", so it is raised to the smallest portion, "0.01".
    if (text == QLatin1String("0") && value > 0)
        return QStringLiteral("0.01");
    return text;
}

bool looksLikeQuantity(QStringView text)
{
    bool number = false;
    // Any character outside the digits, fraction signs and the few separators listed refuses the
    // text; an empty text, or one made of separators alone, gives false.
    for (const QChar c : text) {
        if (isAsciiDigit(c) || vulgarFraction(c))
            number = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-')
            && c != QLatin1Char(' ') && c != QChar(0x2044) && c != QChar(0x2013))
            return false;
    }
    return number;
}

int numberWord(QStringView word)
{
    static const char* const Words[] = { "one", "two", "three", "four", "five", "six", "seven", "eight",
        "nine", "ten", "eleven", "twelve" };
    // Compared regardless of letter case; the word's index plus one is its value.
    for (int i = 0; i < 12; ++i) {
        if (word.compare(QLatin1String(Words[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

} // namespace RecipeQuantity

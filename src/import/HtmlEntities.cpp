/*
 * Decodes HTML character references and strips markup from text taken from web pages. decodeOnce
 * copies the text, and at each "&" it collects a short run of letters and digits (a "#" may come
 * first) and asks character() for its code point. A reference counts only when a ";" closes it and
 * the name is known; otherwise the "&" is copied as text. decode runs a second pass for text
 * escaped twice. toPlainText drops tags, adds a newline for the block tags endsLine knows, and
 * decodes what is left.
 */
#include "import/HtmlEntities.h"

#include <utility>

namespace {

// A reference name without "&" and ";" and the code point it stands for; character() compares
// names case-sensitively.
struct NamedEntity
{
    const char* name;
    char32_t character;
};

// The references recipe pages use: markup characters, spaces, punctuation, fractions and the
// letters of Western European languages.
const NamedEntity NamedEntities[] = { { "amp", U'&' }, { "lt", U'<' }, { "gt", U'>' }, { "quot", U'"' },
    { "apos", U'\'' }, { "nbsp", 0x00A0 }, { "ensp", 0x2002 }, { "emsp", 0x2003 }, { "thinsp", 0x2009 },
    { "ndash", 0x2013 }, { "mdash", 0x2014 }, { "lsquo", 0x2018 }, { "rsquo", 0x2019 }, { "sbquo", 0x201A },
    { "ldquo", 0x201C }, { "rdquo", 0x201D }, { "bdquo", 0x201E }, { "hellip", 0x2026 }, { "bull", 0x2022 },
    { "middot", 0x00B7 }, { "deg", 0x00B0 }, { "times", 0x00D7 }, { "divide", 0x00F7 }, { "frasl", 0x2044 },
    { "copy", 0x00A9 }, { "reg", 0x00AE }, { "trade", 0x2122 }, { "laquo", 0x00AB }, { "raquo", 0x00BB },
    { "iexcl", 0x00A1 }, { "iquest", 0x00BF }, { "cent", 0x00A2 }, { "pound", 0x00A3 }, { "euro", 0x20AC },
    { "sect", 0x00A7 }, { "para", 0x00B6 }, { "shy", 0x00AD }, { "frac12", 0x00BD }, { "frac14", 0x00BC },
    { "frac34", 0x00BE }, { "frac13", 0x2153 }, { "frac23", 0x2154 }, { "frac15", 0x2155 },
    { "frac25", 0x2156 }, { "frac35", 0x2157 }, { "frac45", 0x2158 }, { "frac16", 0x2159 },
    { "frac56", 0x215A }, { "frac18", 0x215B }, { "frac38", 0x215C }, { "frac58", 0x215D },
    { "frac78", 0x215E }, { "Agrave", 0x00C0 }, { "Aacute", 0x00C1 }, { "Acirc", 0x00C2 },
    { "Atilde", 0x00C3 }, { "Auml", 0x00C4 }, { "Aring", 0x00C5 }, { "AElig", 0x00C6 }, { "Ccedil", 0x00C7 },
    { "Egrave", 0x00C8 }, { "Eacute", 0x00C9 }, { "Ecirc", 0x00CA }, { "Euml", 0x00CB }, { "Igrave", 0x00CC },
    { "Iacute", 0x00CD }, { "Icirc", 0x00CE }, { "Iuml", 0x00CF }, { "Ntilde", 0x00D1 }, { "Ograve", 0x00D2 },
    { "Oacute", 0x00D3 }, { "Ocirc", 0x00D4 }, { "Otilde", 0x00D5 }, { "Ouml", 0x00D6 }, { "Oslash", 0x00D8 },
    { "Ugrave", 0x00D9 }, { "Uacute", 0x00DA }, { "Ucirc", 0x00DB }, { "Uuml", 0x00DC }, { "Yacute", 0x00DD },
    { "szlig", 0x00DF }, { "agrave", 0x00E0 }, { "aacute", 0x00E1 }, { "acirc", 0x00E2 },
    { "atilde", 0x00E3 }, { "auml", 0x00E4 }, { "aring", 0x00E5 }, { "aelig", 0x00E6 }, { "ccedil", 0x00E7 },
    { "egrave", 0x00E8 }, { "eacute", 0x00E9 }, { "ecirc", 0x00EA }, { "euml", 0x00EB }, { "igrave", 0x00EC },
    { "iacute", 0x00ED }, { "icirc", 0x00EE }, { "iuml", 0x00EF }, { "ntilde", 0x00F1 }, { "ograve", 0x00F2 },
    { "oacute", 0x00F3 }, { "ocirc", 0x00F4 }, { "otilde", 0x00F5 }, { "ouml", 0x00F6 }, { "oslash", 0x00F8 },
    { "ugrave", 0x00F9 }, { "uacute", 0x00FA }, { "ucirc", 0x00FB }, { "uuml", 0x00FC }, { "yacute", 0x00FD },
    { "yuml", 0x00FF }, { "OElig", 0x0152 }, { "oelig", 0x0153 } };

// Longer names are no reference: the "&" is text.
constexpr qsizetype LongestReference = 12;

// ASCII only, so an accented or other non-ASCII letter ends a reference name in decodeOnce.
bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The character of the reference between "&" and ";", or 0.
char32_t character(QStringView name)
{
    // Numeric reference: "#" then decimal digits, or "#x"/"#X" then hex digits. "#x" alone fails
    // the size check, falls to the decimal branch, where "x" does not parse, and so gives 0.
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        uint value = 0;
        if (name.size() > 2 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X')))
            value = name.mid(2).toUInt(&ok, 16);
        else if (name.size() > 1)
            value = name.mid(1).toUInt(&ok, 10);
        // Every character after "#" must be an ASCII letter or digit, whatever toUInt makes of a
        // sign or blank.
        for (const QChar c : name.mid(1)) {
            if (!isAsciiLetterOrDigit(c))
                ok = false;
        }
        // Zero, values past the Unicode range and surrogate halves give 0, so the reference stays
        // as written.
        if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        // Old pages number Windows-1252's punctuation as if it were Unicode.
        static const std::pair<uint, char32_t> Windows1252[]
            = { { 128, 0x20AC }, { 133, 0x2026 }, { 145, 0x2018 }, { 146, 0x2019 }, { 147, 0x201C },
                  { 148, 0x201D }, { 149, 0x2022 }, { 150, 0x2013 }, { 151, 0x2014 } };
        // For example "&#146;" gives U+2019 instead of a control character.
        for (const auto& [code, replacement] : Windows1252) {
            if (value == code)
                return replacement;
        }
        // The other C1 control codes, such as "&#129;", have no replacement and stay as text.
        if (value >= 0x80 && value <= 0x9F)
            return 0;
        return value;
    }
    // Linear, case-sensitive scan: "&AMP;" is not decoded.
    for (const NamedEntity& entity : NamedEntities) {
        if (name == QLatin1String(entity.name))
            return entity.character;
    }
    return 0;
}

QString decodeOnce(const QString& text)
{
    // No "&" means nothing to decode: the input is returned as it is.
    const qsizetype first = text.indexOf(QLatin1Char('&'));
    if (first < 0)
        return text;
    QString result = text.left(first);
    // The result is never longer than the input: every reference is at least four characters and
    // becomes one or two UTF-16 units.
    result.reserve(text.size());
    qsizetype i = first;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('&')) {
            result += c;
            ++i;
            continue;
        }
        // The name may be at most LongestReference characters. For "&frac12;" end stops on the ";"
        // six characters after the "&". With 13 letters end stops on a letter, no ";" follows, and
        // the "&" is text.
        qsizetype end = i + 1;
        while (end < text.size() && end - i <= LongestReference
            && (isAsciiLetterOrDigit(text.at(end)) || (end == i + 1 && text.at(end) == QLatin1Char('#'))))
            ++end;
        // No ";" (as in "&amp" or an "&" at the end of the text) or an unknown name gives 0.
        const char32_t decoded = end < text.size() && text.at(end) == QLatin1Char(';')
            ? character(QStringView(text).mid(i + 1, end - i - 1))
            : 0;
        // Only the "&" is copied; the scan resumes after it, so the name's letters are copied as
        // plain characters.
        if (decoded == 0) {
            result += c;
            ++i;
            continue;
        }
        // fromUcs4 writes a surrogate pair for code points above U+FFFF.
        result += QString::fromUcs4(&decoded, 1);
        // Resumes past the closing ";".
        i = end + 1;
    }
    return result;
}

// "<" opens a tag only before a letter, "/" or "!" (comments, doctype), so "a < b", "<3" and a
// final "<" stay text.
bool isTagStart(const QString& html, qsizetype at)
{
    if (at + 1 >= html.size())
        return false;
    const QChar next = html.at(at + 1);
    return next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!');
}

// Tags after which the text goes on in a new line.
bool endsLine(QStringView tag)
{
    static const char* const BlockTags[] = { "br", "p", "li", "div", "ol", "ul", "h1", "h2", "h3", "h4", "h5",
        "h6", "tr", "section", "article", "blockquote" };
    // A closing tag ends a line too, so "</p>" counts as "p".
    qsizetype start = tag.startsWith(QLatin1Char('/')) ? 1 : 0;
    qsizetype end = start;
    while (end < tag.size() && isAsciiLetterOrDigit(tag.at(end)))
        ++end;
    // The name is the leading letters and digits, lower-cased: "<BR/>" gives "br" and "<p
    // class=x>" gives "p". "<!-- -->" gives an empty name and no newline.
    const QString name = tag.mid(start, end - start).toString().toLower();
    for (const char* block : BlockTags) {
        if (name == QLatin1String(block))
            return true;
    }
    return false;
}

} // namespace

namespace HtmlEntities {

QString decode(const QString& text)
{
    // Decoding shortens the text whenever something is decoded, so an unchanged size means no
    // reference was found. The second pass turns "&amp;frac12;" into "&frac12;" and then into "½".
    // Only two levels are undone: "&amp;amp;lt;" ends as "&lt;".
    const QString once = decodeOnce(text);
    if (once.size() == text.size() || !text.contains(QLatin1String("&amp;")))
        return once;
    return decodeOnce(once);
}

QString toPlainText(const QString& html)
{
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c != QLatin1Char('<') || !isTagStart(html, i)) {
            text += c;
            ++i;
            continue;
        }
        // A tag runs to the next ">"; an unclosed tag takes the rest of the input with it.
        qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
        if (end < 0)
            end = html.size();
        // Passes the tag's inner text, between "<" and ">".
        if (endsLine(QStringView(html).mid(i + 1, end - i - 1)))
            text += QLatin1Char('\n');
        i = end + 1;
    }
    return decode(text);
}

} // namespace HtmlEntities

/*
 * Turns the bytes of a recipe file into text, as UTF-8 when they are valid UTF-8 after an optional
 * byte-order mark, and otherwise byte by byte through the two tables above. For that fallback,
 * isCp1252 rules out Windows-1252 when any byte falls on an undefined slot of its table. fitsCp437
 * scores both readings of every high byte against its neighbours with fit. decode weighs these
 * with the caller's OldCodePage, and lines splits the decoded text.
 */
#include "import/RecipeText.h"

#include <QStringDecoder>

namespace {

// 0x80-0x9F of Windows-1252; 0 where the code page defines no character. 0xA0-0xFF are Latin-1.
const char16_t Cp1252High[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// 0x80-0xFF of code page 437.
const char16_t Cp437High[128] = { 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA,
    0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3,
    0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554,
    0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261,
    0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0 };

bool isCp1252(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0 && Cp1252High[byte - 0x80] == 0)
            return false;
    }
    return true;
}

char16_t cp1252Of(unsigned char byte)
{
    // There are three ranges: ASCII stays as it is, 0x80-0x9F goes through the table, and
    // 0xA0-0xFF is its own code point. An undefined slot yields 0, which is why isCp1252 is
    // checked first.
    return byte < 0x80 ? byte : byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t(byte);
}

char16_t cp437Of(unsigned char byte)
{
    return byte < 0x80 ? byte : Cp437High[byte - 0x80];
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// How well a character fits between the bytes around it: a Latin letter within a word or at its
// start, a degree or fraction sign after a number, typographic punctuation beside a blank or a
// letter. Greek letters and box drawing (437) or currency signs and symbols (1252) fit nowhere.
int fit(char16_t character, unsigned char before, unsigned char after)
{
    const QChar c(character);
    // Any byte of 0x80 or above counts as a letter, because in either code page it may be one, so
    // a run of high bytes inside a word still reads as a word.
    const bool letterBefore = before >= 0x80 || isAsciiLetter(char(before));
    const bool letterAfter = after >= 0x80 || isAsciiLetter(char(after));
    const bool digitBefore = before >= '0' && before <= '9';
    // A Latin letter below U+0250 scores 1 after a letter, or at a word's start when a letter
    // follows. Directly after a digit it scores 0.
    if (c.isLetter() && character < 0x0250)
        return letterBefore || (!digitBefore && letterAfter) ? 1 : 0;
    switch (character) {
    case 0x00B0: // °
    case 0x00BD: // ½
    case 0x00BC: // ¼
    case 0x00BE: // ¾
    case 0x00B2: // ²
        return digitBefore || before == ' ' ? 1 : 0;
    case 0x2013:
    case 0x2014:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2026:
    case 0x2022:
        return before == ' ' || after == ' ' || letterBefore || letterAfter ? 1 : 0;
    default:
        return 0;
    }
}

// True when the bytes read at least as well in 437 as in Windows-1252.
bool fitsCp437(const QByteArray& bytes)
{
    int cp437 = 0;
    int cp1252 = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte < 0x80)
            continue;
        const auto before = i > 0 ? static_cast<unsigned char>(bytes.at(i - 1)) : ' ';
        const auto after = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes.at(i + 1)) : ' ';
        cp437 += fit(cp437Of(byte), before, after);
        cp1252 += fit(cp1252Of(byte), before, after);
    }
    // Ties go to 437, and with no high bytes both sums are 0. Each byte adds at most 1 to either
    // sum. A single high byte between two letters that is a Latin letter in 1252 and a box-drawing
    // sign in 437 gives 1252 the lead, 1 to 0.
    return cp437 >= cp1252;
}

QString decodeWith(const QByteArray& bytes, bool cp1252)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(cp1252 ? cp1252Of(byte) : cp437Of(byte));
    }
    return text;
}

} // namespace

namespace RecipeText {

QString decode(const QByteArray& bytes, OldCodePage codePage)
{
    QByteArray content = bytes;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(content);
    if (!utf8.hasError())
        return text;
    // With Windows, 1252 is used whenever every byte is defined there. With Dos, 1252 is used only
    // when it is defined and scores strictly higher than 437. An undefined byte forces 437 in both
    // cases.
    const bool cp1252 = isCp1252(content) && (codePage == OldCodePage::Windows || !fitsCp437(content));
    return decodeWith(content, cp1252);
}

QStringList lines(const QByteArray& bytes, OldCodePage codePage)
{
    const QString text = decode(bytes, codePage);
    QStringList result;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        result.append(text.mid(start, i - start));
        // A CR directly followed by LF is one terminator. LF followed by CR is two, so an empty
        // line appears between them.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A final terminator leaves start equal to size, so no empty line is added at the end. Empty
    // text gives an empty list.
    if (start < size)
        result.append(text.mid(start));
    return result;
}

} // namespace RecipeText

#include "plan/Quantity.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "0.50" becomes ".50": the whole part is shown only when it is not zero.
QString withoutLeadingZero(QString text)
{
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// QString::number(value, 'f', 2) without its general machinery: merging a long shopping list
// formats every partial sum. Both round the exact binary value to the nearest; on an exact tie
// (x.125, x.375, x.625, x.875) Qt rounds away from zero where std::to_chars rounds to even, so
// ties are formatted from the value one step away from zero.
QString twoDecimals(double value)
{
    // Far from the cents a step to the next double could pass the next cent: Qt does those.
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return QString::number(value, 'f', 2);
    if (value == 0.0)
        value = 0.0; // Qt writes no sign for a negative zero

    const double eighths = value * 8; // exact: a power of two
    if (eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0.0)
        value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    return QString::fromLatin1(digits, result.ptr - digits);
}

} // namespace

namespace Quantity {

double readNumber(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype start = i;
    bool anyDigit = false;
    while (i < size && isAsciiDigit(text.at(i))) {
        anyDigit = true;
        ++i;
    }
    if (i < size && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < size && isAsciiDigit(text.at(i))) {
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;
    // The number is plain ASCII; short ones (nearly all) are converted without an allocation.
    char shortBuffer[64];
    std::string longBuffer;
    const qsizetype length = i - start;
    char* digits = shortBuffer;
    if (length > qsizetype(sizeof shortBuffer)) {
        longBuffer.resize(static_cast<size_t>(length));
        digits = longBuffer.data();
    }
    for (qsizetype k = 0; k < length; ++k)
        digits[k] = static_cast<char>(text.at(start + k).unicode());
    double value = 0.0;
    const auto result = std::from_chars(digits, digits + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: the largest one, or nothing for a vanishing fraction.
        const bool tiny = digits[0] == '0' || digits[0] == '.';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

QString formatTwoDecimals(double value)
{
    return withoutLeadingZero(twoDecimals(value));
}

QString formatUpToTwoDecimals(double value)
{
    QString text = twoDecimals(value);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return withoutLeadingZero(text);
}

QString formatWhole(double value)
{
    const QString text = QString::number(value, 'f', 0);
    if (text == QLatin1String("0") || text == QLatin1String("-0"))
        return QString();
    return text;
}

QString scaled(const QString& portion, const QString& persons, const QString& feeds)
{
    return scaled(portion, readNumber(persons), readNumber(feeds));
}

QString scaled(const QString& portion, double persons, double feeds)
{
    if (feeds == 0.0)
        feeds = 1.0;
    double quantity = readNumber(portion) * persons;
    quantity = quantity / feeds;
    if (!(quantity >= 0.01))
        quantity = 0.01;
    return quantity > 99999 ? formatWhole(quantity) : formatTwoDecimals(quantity);
}

QString sum(const QString& upper, const QString& lower)
{
    return sum(readNumber(upper), readNumber(lower));
}

QString sum(double upper, double lower)
{
    const double total = upper + lower;
    return total > 99999 ? formatWhole(total) : formatUpToTwoDecimals(total);
}

} // namespace Quantity

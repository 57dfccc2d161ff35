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

// A double's 53 bits times 100 (7 bits) fit a long double where it has 60 bits or more: the
// cents and the rest below them are then exact, and so is their rounding.
constexpr bool exactCents = std::numeric_limits<long double>::digits >= 60;

// |value| in whole cents, rounded as Qt rounds; for finite values below 1e12 on exactCents.
unsigned long long roundedCents(double value)
{
    const long double hundredfold = std::fabs(static_cast<long double>(value)) * 100;
    const long double whole = std::floor(hundredfold);
    auto cents = static_cast<unsigned long long>(whole);
    if (hundredfold - whole >= 0.5L)
        ++cents;
    return cents;
}

// QString::number(value, 'f', 2) without its general machinery: merging a long shopping list
// formats every partial sum. Qt rounds the exact binary value to the nearest cent, an exact tie
// (x.125, x.375, x.625, x.875) away from zero.
QString twoDecimals(double value)
{
    // Far from the cents Qt does them.
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return QString::number(value, 'f', 2);
    if constexpr (exactCents) {
        const unsigned long long cents = roundedCents(value);
        char digits[32];
        char* end = digits + sizeof digits;
        char* begin = end;
        *--begin = static_cast<char>('0' + cents % 10);
        *--begin = static_cast<char>('0' + cents / 10 % 10);
        *--begin = '.';
        unsigned long long units = cents / 100;
        do {
            *--begin = static_cast<char>('0' + units % 10);
            units /= 10;
        } while (units > 0);
        if (value < 0) // Qt writes no sign for a negative zero
            *--begin = '-';
        return QString::fromLatin1(begin, end - begin);
    } else {
        // std::to_chars rounds ties to even: those are formatted from the value one step away
        // from zero.
        if (value == 0.0)
            value = 0.0;
        const double eighths = value * 8; // exact: a power of two
        if (eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0.0)
            value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
        return QString::fromLatin1(digits, result.ptr - digits);
    }
}

} // namespace

namespace Quantity {

double readNumber(QStringView text)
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
    // The digits as a whole number and how many follow the point, while they are few.
    unsigned long long mantissa = 0;
    int digitCount = 0;
    int decimals = 0;
    while (i < size && isAsciiDigit(text.at(i))) {
        anyDigit = true;
        mantissa = mantissa * 10 + (text.at(i).unicode() - '0');
        ++digitCount;
        ++i;
    }
    if (i < size && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < size && isAsciiDigit(text.at(i))) {
            anyDigit = true;
            mantissa = mantissa * 10 + (text.at(i).unicode() - '0');
            ++digitCount;
            ++decimals;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (digitCount <= 15) {
        // Both the digits and the power of ten are exact doubles, so the one division is
        // rounded to the nearest double, as the full conversion below would be.
        static constexpr double powersOfTen[]
            = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
        const double value = static_cast<double>(mantissa) / powersOfTen[decimals];
        return negative ? -value : value;
    }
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
    return scaled(readNumber(portion), readNumber(persons), readNumber(feeds));
}

QString scaled(double portion, double persons, double feeds)
{
    if (feeds == 0.0)
        feeds = 1.0;
    double quantity = portion * persons;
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

double sumValue(double upper, double lower)
{
    const double total = upper + lower;
    if constexpr (exactCents) {
        // The text has the rounded cents, without a trailing zero: read back, it is the double
        // nearest to cents / 100, which is what dividing the exact cents by 100 gives.
        if (std::isfinite(total) && total <= 99999) {
            const double cents = static_cast<double>(roundedCents(total));
            return (total < 0 ? -cents : cents) / 100;
        }
    }
    return readNumber(sum(upper, lower));
}

} // namespace Quantity

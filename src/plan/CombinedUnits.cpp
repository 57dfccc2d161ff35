#include "plan/CombinedUnits.h"

#include "plan/Quantity.h"
#include "plan/UnitKinds.h"
#include "storage/TextOrder.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <optional>

namespace {

using UnitKinds::Kind;

constexpr int MaxDigits = 18; // below 10^18: fits in 64 bits with room to scale
constexpr int MaxDecimals = 6;
constexpr std::array<quint64, MaxDecimals + 1> PowersOfTen { 1, 10, 100, 1000, 10000, 100000, 1000000 };

// A quantity text read as Quantity::readNumber reads it, but exactly: digits / 10^decimals.
struct Decimal
{
    quint64 digits = 0;
    int decimals = 0;
};

std::optional<Decimal> readDecimal(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            return std::nullopt;
        ++i;
    }
    Decimal result;
    int digitCount = 0;
    bool afterPoint = false;
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (++digitCount > MaxDigits)
            return std::nullopt;
        result.digits = result.digits * 10 + (c.unicode() - '0');
        if (afterPoint && ++result.decimals > MaxDecimals)
            return std::nullopt;
    }
    return result;
}

// a * b + c, or nothing when it does not fit.
std::optional<quint64> multiplyAdd(quint64 a, quint64 b, quint64 c)
{
    quint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &product))
        return std::nullopt;
    return product;
}

struct Part
{
    const ShoppingRow* row;
    UnitKinds::Size size;
};

// An ingredient's rows are few: these stay on the stack.
constexpr int FewRows = 8;
using Parts = QVarLengthArray<Part, FewRows>;
using ShownRow = std::pair<ShoppingRow, QString>; // a row and its note

// The sum total / 10^decimals steps in a unit of `unitSteps` steps, rounded once, as a merged
// row shows it.
QString formatSum(quint64 total, int decimals, quint64 unitSteps)
{
    const quint64 divisor = PowersOfTen[static_cast<size_t>(decimals)] * unitSteps;
    const quint64 whole = total / divisor;
    const quint64 rest = total % divisor;
    if (whole > 99999 || (whole == 99999 && rest > 0)) {
        const quint64 rounded = whole + (rest >= divisor - rest ? 1 : 0);
        // Exact as a double up to 2^53; beyond, the digits are written as they are.
        if (rounded <= (quint64(1) << 53))
            return Quantity::formatWhole(static_cast<double>(rounded));
        return QString::number(rounded);
    }
    // rest < divisor <= 10^6 gallons' steps (1.3 * 10^17): a hundred times it still fits.
    const quint64 hundredths = rest * 100;
    quint64 cents = whole * 100 + hundredths / divisor;
    const quint64 below = hundredths % divisor;
    if (below >= divisor - below) // half a cent or more: away from zero
        ++cents;
    // Whole cents below 10^7 are exact as cents / 100 to the pattern's rounding.
    return Quantity::formatUpToTwoDecimals(static_cast<double>(cents) / 100);
}

// The rows of one ingredient in one kind, two or more, as one row with its note; nothing when
// a quantity cannot be added exactly.
std::optional<ShownRow> combinedRow(const Parts& parts)
{
    QVarLengthArray<Decimal, FewRows> decimals;
    int scale = 0;
    for (const Part& part : parts) {
        const std::optional<Decimal> value = readDecimal(part.row->quantity);
        if (!value)
            return std::nullopt;
        decimals.append(*value);
        scale = std::max(scale, value->decimals);
    }
    quint64 total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Decimal& value = decimals[i];
        std::optional<quint64> sum
            = multiplyAdd(value.digits, PowersOfTen[static_cast<size_t>(scale - value.decimals)], 0);
        if (sum)
            sum = multiplyAdd(*sum, parts.at(i).size.steps, total);
        if (!sum)
            return std::nullopt;
        total = *sum;
    }

    // The largest unit in which the sum is at least one; else the smallest.
    const Part* shown = nullptr;
    const Part* smallest = nullptr;
    // One of a unit in the sum's scale: at most 10^6 gallons' steps, so it fits.
    const quint64 one = PowersOfTen[static_cast<size_t>(scale)];
    for (const Part& part : parts) {
        if (!smallest || part.size.steps < smallest->size.steps)
            smallest = &part;
        if (total >= one * part.size.steps && (!shown || part.size.steps > shown->size.steps))
            shown = &part;
    }
    if (!shown)
        shown = smallest;

    QString note;
    note.reserve(parts.size() * 16);
    for (const Part& part : parts) {
        if (!note.isEmpty())
            note += QStringLiteral(" + ");
        note += part.row->quantity + QLatin1Char(' ') + part.row->unit;
    }
    return std::make_pair(
        ShoppingRow { parts.first().row->name, formatSum(total, scale, shown->size.steps), shown->row->unit },
        std::move(note));
}

// The rows first..last - 1 of one ingredient, two or more.
void combineIngredient(
    const QVector<ShoppingRow>& rows, qsizetype first, qsizetype last, CombinedUnits::Result& result)
{
    constexpr int KindCount = 4;
    QVarLengthArray<UnitKinds::Size, FewRows> sizes;
    std::array<int, KindCount> rowsOfKind {};
    for (qsizetype row = first; row < last; ++row) {
        sizes.append(UnitKinds::of(rows.at(row).unit));
        ++rowsOfKind[static_cast<size_t>(sizes.last().kind)];
    }
    std::array<std::optional<ShownRow>, KindCount> combined;
    std::array<qsizetype, KindCount> firstOfKind {};
    bool anyCombined = false;
    for (const Kind kind : { Kind::Volume, Kind::Mass, Kind::Count }) {
        const size_t k = static_cast<size_t>(kind);
        if (rowsOfKind[k] < 2)
            continue;
        Parts parts;
        firstOfKind[k] = -1;
        for (qsizetype row = first; row < last; ++row) {
            if (sizes[row - first].kind != kind)
                continue;
            if (firstOfKind[k] < 0)
                firstOfKind[k] = row;
            parts.append({ &rows.at(row), sizes[row - first] });
        }
        combined[k] = combinedRow(parts);
        anyCombined = anyCombined || combined[k].has_value();
    }
    if (!anyCombined) {
        for (qsizetype row = first; row < last; ++row) {
            result.rows.append(rows.at(row));
            result.notes.append(QString());
        }
        return;
    }

    // A combined row takes the place of its kind's first row; then the ingredient's rows are
    // ordered by unit again, as the merge orders them (a stable insertion sort: they are few).
    QVarLengthArray<ShownRow, FewRows> ingredient;
    for (qsizetype row = first; row < last; ++row) {
        const size_t k = static_cast<size_t>(sizes[row - first].kind);
        if (!combined[k])
            ingredient.append({ rows.at(row), QString() });
        else if (row == firstOfKind[k])
            ingredient.append(std::move(*combined[k]));
    }
    const auto byUnit = [](const ShownRow& a, const ShownRow& b) {
        return TextOrder::lessThan(a.first.unit, b.first.unit);
    };
    for (auto next = ingredient.begin(); next != ingredient.end(); ++next)
        std::rotate(std::upper_bound(ingredient.begin(), next, *next, byUnit), next, next + 1);
    for (auto& [row, note] : ingredient) {
        result.rows.append(std::move(row));
        result.notes.append(std::move(note));
    }
}

} // namespace

namespace CombinedUnits {

std::optional<ExactAmount> exactAmount(const QString& quantity, const QString& unit)
{
    const std::optional<Decimal> value = readDecimal(quantity);
    if (!value)
        return std::nullopt;
    const UnitKinds::Size size = UnitKinds::of(unit);
    const quint64 steps = size.kind == Kind::None ? 1 : size.steps;
    // Below 10^18 x 10^6 x the steps of a gallon (1.3 x 10^11): far below 2^128.
    return ExactAmount { size.kind,
        Millionths(value->digits) * PowersOfTen[static_cast<size_t>(MaxDecimals - value->decimals)] * steps };
}

Result combine(const QVector<ShoppingRow>& rows)
{
    Result result;
    result.rows.reserve(rows.size());
    result.notes.reserve(rows.size());
    qsizetype first = 0;
    while (first < rows.size()) {
        qsizetype last = first + 1;
        while (last < rows.size() && TextOrder::equal(rows.at(last).name, rows.at(first).name))
            ++last;
        if (last - first == 1) {
            result.rows.append(rows.at(first));
            result.notes.append(QString());
        } else {
            combineIngredient(rows, first, last, result);
        }
        first = last;
    }
    return result;
}

} // namespace CombinedUnits

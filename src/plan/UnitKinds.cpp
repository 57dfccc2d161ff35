#include "plan/UnitKinds.h"

#include "storage/TextOrder.h"

#include <QHash>

namespace {

using UnitKinds::Kind;

constexpr quint64 Millilitre = 32'000'000;
constexpr quint64 Teaspoon = 157'725'491; // 4.92892159375 ml
constexpr quint64 Tablespoon = 3 * Teaspoon;
constexpr quint64 FluidOunce = 2 * Tablespoon;
constexpr quint64 Cup = 16 * Tablespoon;
constexpr quint64 Pint = 2 * Cup;
constexpr quint64 Quart = 2 * Pint;
constexpr quint64 Gallon = 4 * Quart;

constexpr quint64 Gram = 1'600'000;
constexpr quint64 Ounce = 45'359'237; // 28.349523125 gram
constexpr quint64 Pound = 16 * Ounce;

const QVector<UnitKinds::Entry>& entries()
{
    static const QVector<UnitKinds::Entry> table {
        { QStringLiteral("ml"), { Kind::Volume, Millilitre } },
        { QStringLiteral("tsp"), { Kind::Volume, Teaspoon } },
        { QStringLiteral("cl"), { Kind::Volume, 10 * Millilitre } },
        { QStringLiteral("Tbs"), { Kind::Volume, Tablespoon } },
        { QStringLiteral("fl oz"), { Kind::Volume, FluidOunce } },
        { QStringLiteral("dl"), { Kind::Volume, 100 * Millilitre } },
        { QStringLiteral("cup"), { Kind::Volume, Cup } },
        { QStringLiteral("pt"), { Kind::Volume, Pint } },
        { QStringLiteral("qt"), { Kind::Volume, Quart } },
        { QStringLiteral("liter"), { Kind::Volume, 1000 * Millilitre } },
        { QStringLiteral("gal"), { Kind::Volume, Gallon } },
        { QStringLiteral("gram"), { Kind::Mass, Gram } },
        { QStringLiteral("oz"), { Kind::Mass, Ounce } },
        { QStringLiteral("lb"), { Kind::Mass, Pound } },
        { QStringLiteral("kg"), { Kind::Mass, 1000 * Gram } },
        { QStringLiteral("ea"), { Kind::Count, 1 } },
        { QStringLiteral("doz"), { Kind::Count, 12 } },
    };
    return table;
}

// Both the spellings the plan writes and their folded forms, so that the usual units are found
// without folding them first.
const QHash<QString, UnitKinds::Size>& sizesOfSpellings()
{
    static const QHash<QString, UnitKinds::Size> sizes = [] {
        QHash<QString, UnitKinds::Size> result;
        for (const UnitKinds::Entry& entry : entries()) {
            result.insert(entry.unit, entry.size);
            result.insert(TextOrder::foldedKey(entry.unit), entry.size);
        }
        return result;
    }();
    return sizes;
}

} // namespace

namespace UnitKinds {

Size of(const QString& unit)
{
    const QHash<QString, Size>& sizes = sizesOfSpellings();
    auto found = sizes.constFind(unit);
    if (found == sizes.cend())
        found = sizes.constFind(TextOrder::foldedKey(unit));
    return found == sizes.cend() ? Size() : found.value();
}

QVector<Entry> table()
{
    return entries();
}

} // namespace UnitKinds

/*
 * One table, Rows, is the source of the editor's unit list, of the units that add up and of the
 * conversion into editor units. entries() is built once, on first use, from the rows that have a
 * kind, sorted by kind and then by size. sizesOfSpellings() maps each of those units, and its
 * folded key, to its size, so of() tries the exact text first and folds only on a miss.
 * inEditorUnits looks a unit up by its exact spelling and gives a metric measure in the row its
 * inEditor names.
 */
#include "plan/UnitKinds.h"

#include "storage/TextOrder.h"

#include <QHash>
#include <algorithm>

namespace {

using UnitKinds::Kind;

// Chosen so that the teaspoon is whole: 4.92892159375 × 32,000,000 = 157,725,491 steps.
constexpr quint64 Millilitre = 32'000'000;
constexpr quint64 Teaspoon = 157'725'491; // 4.92892159375 ml
// Every customary volume is a whole multiple of Teaspoon: Cup = 48 tsp = 7,570,823,568 steps, and
// Gallon = 768 tsp.
constexpr quint64 Tablespoon = 3 * Teaspoon;
constexpr quint64 FluidOunce = 2 * Tablespoon;
constexpr quint64 Cup = 16 * Tablespoon;
constexpr quint64 Pint = 2 * Cup;
constexpr quint64 Quart = 2 * Pint;
constexpr quint64 Gallon = 4 * Quart;

// Chosen so that the ounce is whole: 28.349523125 × 1,600,000 = 45,359,237 steps.
constexpr quint64 Gram = 1'600'000;
constexpr quint64 Ounce = 45'359'237; // 28.349523125 gram
constexpr quint64 Pound = 16 * Ounce;

struct Row
{
    const char* unit;
    Kind kind;
    quint64 steps;
    bool listed; // in the editor's list
    // Looked up with rowOf; nullptr means the unit is not converted.
    const char* inEditor; // the listed unit a metric measure the editor does not list is given in
};

// The editor's units in its order, then the measures that add up but are not listed.
const Row Rows[] = {
    { " ", Kind::None, 0, true, nullptr },
    { "bushel", Kind::None, 0, true, nullptr },
    { "bunch", Kind::None, 0, true, nullptr },
    { "clove", Kind::None, 0, true, nullptr },
    { "cup", Kind::Volume, Cup, true, nullptr },
    { "dash", Kind::None, 0, true, nullptr },
    { "doz", Kind::Count, 12, true, nullptr },
    { "ea", Kind::Count, 1, true, nullptr },
    { "gal", Kind::Volume, Gallon, true, nullptr },
    { "gram", Kind::Mass, Gram, true, nullptr },
    { "kg", Kind::Mass, 1000 * Gram, true, nullptr },
    { "lb", Kind::Mass, Pound, true, nullptr },
    { "leaf/leaves", Kind::None, 0, true, nullptr },
    { "link", Kind::None, 0, true, nullptr },
    { "liter", Kind::Volume, 1000 * Millilitre, true, nullptr },
    { "loaf", Kind::None, 0, true, nullptr },
    { "ml", Kind::Volume, Millilitre, true, nullptr },
    { "oz", Kind::Mass, Ounce, true, nullptr },
    { "pat", Kind::None, 0, true, nullptr },
    { "peck", Kind::None, 0, true, nullptr },
    { "pinch", Kind::None, 0, true, nullptr },
    { "pt", Kind::Volume, Pint, true, nullptr },
    { "qt", Kind::Volume, Quart, true, nullptr },
    { "slice", Kind::None, 0, true, nullptr },
    { "square", Kind::None, 0, true, nullptr },
    { "stalk", Kind::None, 0, true, nullptr },
    { "Tbs", Kind::Volume, Tablespoon, true, nullptr },
    { "tsp", Kind::Volume, Teaspoon, true, nullptr },
    { "cl", Kind::Volume, 10 * Millilitre, false, "ml" },
    { "dl", Kind::Volume, 100 * Millilitre, false, "ml" },
    { "fl oz", Kind::Volume, FluidOunce, false, nullptr },
};

// A linear, case-sensitive, exact comparison: "CL" or "cl " finds no row and gives nullptr.
const Row* rowOf(const QString& unit)
{
    for (const Row& row : Rows) {
        if (unit == QLatin1String(row.unit))
            return &row;
    }
    return nullptr;
}

// The units that add up, each kind from the smallest to the largest.
const QVector<UnitKinds::Entry>& entries()
{
    static const QVector<UnitKinds::Entry> table = [] {
        QVector<UnitKinds::Entry> result;
        for (const Row& row : Rows) {
            if (row.kind != Kind::None)
                result.append({ QString::fromLatin1(row.unit), { row.kind, row.steps } });
        }
        // Kinds come in the enum's order, Volume, Mass, Count; stable_sort keeps the order of Rows
        // for any equal sizes.
        std::stable_sort(
            result.begin(), result.end(), [](const UnitKinds::Entry& a, const UnitKinds::Entry& b) {
                if (a.size.kind != b.size.kind)
                    return a.size.kind < b.size.kind;
                return a.size.steps < b.size.steps;
            });
        return result;
    }();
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
            // Where the folded key equals the spelling, this second insert only writes the same
            // size again.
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
    // A unit found under neither spelling gets the default Size, Kind::None with 0 steps, which
    // never adds to another.
    return found == sizes.cend() ? Size() : found.value();
}

QVector<Entry> table()
{
    return entries();
}

QStringList editorUnits()
{
    QStringList units;
    for (const Row& row : Rows) {
        if (row.listed)
            units.append(QString::fromLatin1(row.unit));
    }
    return units;
}

InEditor inEditorUnits(const QString& unit)
{
    const Row* row = rowOf(unit);
    // Units without a row, or with no inEditor target ("cup", "CL"), come back unchanged, with
    // factor 1 and converted false.
    if (!row || !row->inEditor)
        return { unit, 1, false };
    const Row* target = rowOf(QString::fromLatin1(row->inEditor));
    // For "cl" the target is "ml", so the factor is 320,000,000 / 32,000,000 = 10; "dl" gives 100.
    return { target ? QString::fromLatin1(target->unit) : unit,
        target ? double(row->steps) / double(target->steps) : 1, target != nullptr };
}

} // namespace UnitKinds

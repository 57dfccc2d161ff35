#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The program's units, in one place: the units the item editor offers, and the units whose
// quantities add up exactly, volumes, masses and counts. Every unit of a kind
// is a whole number of that kind's step, so sums in steps need no rounding:
// - volume: 1/32,000,000 ml, as 1 tsp = 4.92892159375 ml = 157,725,491 steps (US customary
//   measures by their definitions from the teaspoon, metric ones by powers of ten);
// - mass: 1/1,600,000 gram, as 1 oz = 28.349523125 gram = 45,359,237 steps;
// - count: one, a dozen being 12.
// Units are matched as the shopping list matches them: without regard to letter case, nothing
// trimmed, so "CUP" is a cup and "cup " (with a trailing blank) is not.
namespace UnitKinds {

enum class Kind
{
    None, // any other unit: never added to another
    Volume,
    Mass,
    Count
};

struct Size
{
    Kind kind = Kind::None;
    quint64 steps = 0; // one of the unit in steps of its kind
};

struct Entry
{
    QString unit; // as the plan writes it
    Size size;
};

Size of(const QString& unit);

// The item editor's unit list in its order; the first entry, a blank, stands for no unit.
QStringList editorUnits();

struct InEditor
{
    QString unit;
    double factor = 1; // what a quantity is multiplied by: 10 for "cl" -> "ml"
    bool converted = false; // a metric measure the editor does not list, given in one it lists
};

// A unit as the editor can hold it: a metric measure the editor does not list ("cl", "dl") in
// the editor's unit of its kind ("ml"); any other unit unchanged, with the factor 1.
InEditor inEditorUnits(const QString& unit);

// Every unit known, volumes, masses and counts, each from the smallest to the largest.
QVector<Entry> table();

} // namespace UnitKinds

#pragma once

#include <QString>

// Quantities as recipe files write them: "2", "1.5", ".5", "1 1/2", "2/3", "1 / 2", "1½", ranges
// "2-3", "2 to 3", "1 à 2" (the larger counts), several of a size "2x400" (800, the text kept as
// the note), and no quantity at all.
namespace RecipeQuantity {

struct Reading
{
    bool understood = true; // false: the text is not a quantity we read; it goes to the note
    bool hasValue = false; // false for no quantity at all, which makes an empty portion
    double value = 0;
    QString note; // a range as written ("2-3"), or the text not understood
};

Reading read(QStringView text);

// A value as the editor writes a typed portion: digits and a point, at most two decimals, no
// trailing zeros ("1.5", "0.33", "2"). A positive value never becomes "0".
QString portion(double value);

// Only characters a quantity is written with, and at least one digit or fraction sign: what
// MealMaster's quantity column may hold.
bool looksLikeQuantity(QStringView text);

// A number written as a word, "one" to "twelve" in any letter case; 0 for any other word.
int numberWord(QStringView word);

} // namespace RecipeQuantity

#pragma once

#include "import/ImportedRecipe.h"

#include <QString>

// One ingredient line as recipe pages write it ("2 ½ cups all-purpose flour, sifted") split into
// portion, unit, name and note.
//
// The quantity comes first: digits, decimals ("1.5", "1,5"), fractions ("1 1/2", "½", "1½",
// "&frac12;"), number words up to "twelve", "a"/"an" before a measure, and ranges ("2-3",
// "2 to 3", "2 or 3", "2–3"), of which the larger counts and the range goes to the note. A unit
// word follows in any of its spellings ("cups", "c.", "Tbsp.", "T", "grams", "g", "lbs",
// "litre", "can"...), glued to the number or not ("500g"). A count without a unit is "ea".
// Sizes in front of a container go to the note ("1 (14 oz) can", "2 15-ounce cans",
// "2 x 400g tins"); other words such as "large" stay with the name. Whatever stands in
// parentheses, after the first comma, or in a closing "to taste" / "for garnish" / "optional" is
// the note. A line with no quantity ("salt and pepper to taste") keeps its words as the name
// with an empty portion; that is a normal line, not a failure.
//
// A line that cannot be one row - two measures added up ("1 cup + 2 tbsp flour"), a quantity
// that cannot be read - keeps its whole text as the name with no portion and is marked unsplit.
namespace IngredientLineParser {

struct Result
{
    ImportedRecipe::Ingredient ingredient; // section and line are left for the caller
    bool split = false; // false: the name holds the whole line and the portion is empty
};

Result parse(const QString& line);

// The line as it is parsed: markup and character references gone, odd spaces made plain,
// leading bullets and checkboxes dropped, blanks simplified.
QString cleaned(const QString& line);

} // namespace IngredientLineParser

#pragma once

#include <QString>
#include <QStringList>

// Units of recipe files onto the editor's units, where the meaning is exactly the same; any other
// unit stays as typed (the editor takes any unit text).
namespace RecipeUnits {

// The editor's unit list, in its order (a copy of the list the item editor offers; the first
// entry, a blank, stands for no unit).
QStringList editorUnits();

struct Mapping
{
    QString unit;
    double factor = 1; // what the quantity is multiplied by: 10 for "cl" -> "ml"
    bool known = false; // the unit is one we know, not just passed through as typed
};

// A MealMaster unit code ("c", "tb", "T", "t", "cn"...). Letter case matters only for "t"
// (teaspoon) and "T" (tablespoon).
Mapping fromMealMaster(const QString& code);

// A unit word in free text or Cooklang: "cup", "cups", "Tbsp.", "grams", "dl"...
Mapping fromWord(const QString& word);

// A unit word at the start of an ingredient's text when the unit column is blank ("2  cloves
// garlic"): the words for the editor's units and common measures such as "can" or "sprig". Single
// letters are never taken. The mapping is unknown when the word is no such unit.
Mapping fromLeadingWord(const QString& word);

// The MealMaster code a unit is written with; empty when it has none.
QString mealMasterCode(const QString& unit);

} // namespace RecipeUnits

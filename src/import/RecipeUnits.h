#pragma once

#include <QString>
#include <QStringList>

// Unit words of recipe files onto the program's units (UnitKinds), where the meaning is exactly
// the same; any other unit stays as typed (the editor takes any unit text). Metric measures the
// editor does not list ("cl", "dl") are given in the one it lists, by the factor of their sizes.
namespace RecipeUnits {

struct Mapping
{
    QString unit;
    double factor = 1; // what the quantity is multiplied by: 10 for "cl" -> "ml"
    bool known = false; // the unit is one we know, not just passed through as typed
};

// A MealMaster unit code ("c", "tb", "T", "t", "cn"...). Letter case matters only for "t"
// (teaspoon) and "T" (tablespoon).
Mapping fromMealMaster(const QString& code);

// A unit word in free text or Cooklang, in English or another language: "cup", "cups",
// "Tbsp.", "grams", "dl", "EL", "cs", "cucchiai", "msk"...
Mapping fromWord(const QString& word);

// A unit word at the start of an ingredient's text when the unit column is blank ("2  cloves
// garlic"): the words for the program's units and common measures such as "can", "sprig",
// "Dose" or "sachet", kept as written. Single letters are never taken. The mapping is unknown
// when the word is no such unit.
Mapping fromLeadingWord(const QString& word);

// A unit of several words at the start of `text` ("c. à soupe", "colheres de sopa", "yemek
// kaşığı"); `length` is how much of the text it takes. Unknown when there is none.
Mapping fromLeadingPhrase(QStringView text, qsizetype& length);

// The name after a measure without the measure's preposition: "of garlic", "de farine",
// "di burro", "d'huile" -> "garlic", "farine", "burro", "huile".
QString withoutPreposition(const QString& name);

// A measure that holds an amount: a size in front of one is a note ("1 (14 oz) can").
bool isContainer(const QString& word);

// The MealMaster code a unit is written with; empty when it has none.
QString mealMasterCode(const QString& unit);

// Every code and word known, for checks that they agree with the program's units.
QStringList mealMasterCodes();
QStringList words();

} // namespace RecipeUnits

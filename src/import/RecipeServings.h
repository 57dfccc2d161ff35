#pragma once

#include <QString>

// The number of persons a recipe's servings text gives, as the editor's Feeds field takes it: a
// whole number from 1 to 999, or empty when the text gives none. The first number in the text
// counts, wherever it stands ("Serves 6", "Makes 6", "für 6 Portionen", "4.0", "6 servings");
// of a range the lower end ("Serves 4-6", "Serves 10 to 12"), since the amounts are meant to be
// enough for it; a number of dozens counts its pieces ("about 2 dozen" is 24). English number
// words count as well ("Serves two").
namespace RecipeServings {

QString feeds(const QString& servings);

} // namespace RecipeServings

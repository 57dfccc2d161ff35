// libFuzzer target for reading MealMaster files. Any bytes read into recipes within the limits,
// with line numbers inside the text; what was read can be written and read again.
#include "FuzzCheck.h"
#include "import/MealMasterReader.h"
#include "import/MealMasterWriter.h"
#include "import/RecipeText.h"

#include <cstdint>

namespace {

void checkRecipes(const QList<ImportedRecipe>& recipes, int lineCount)
{
    for (const ImportedRecipe& recipe : recipes) {
        check(recipe.ingredients.size() <= ImportedRecipe::IngredientLimit, "too many ingredients");
        check(recipe.line >= 1 && recipe.line <= lineCount, "recipe line outside the text");
        for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients) {
            check(ingredient.line >= recipe.line && ingredient.line <= lineCount, "ingredient line outside");
            check(!ingredient.name.isEmpty(), "ingredient without a name");
        }
        for (const ImportedRecipe::Problem& problem : recipe.problems)
            check(problem.line >= 0 && problem.line <= lineCount, "problem line outside the text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<ImportedRecipe> recipes = MealMasterReader::read(bytes);
    checkRecipes(recipes, static_cast<int>(RecipeText::lines(bytes).size()));

    const QByteArray written = MealMasterWriter::write(recipes);
    const QList<ImportedRecipe> again = MealMasterReader::read(written);
    checkRecipes(again, static_cast<int>(RecipeText::lines(written).size()));
    return 0;
}

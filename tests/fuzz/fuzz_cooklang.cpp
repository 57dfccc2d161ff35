// libFuzzer target for reading Cooklang files. Any bytes read into one recipe within the limits,
// with line numbers inside the text; what was read can be written and read again.
#include "FuzzCheck.h"
#include "import/CooklangReader.h"
#include "import/CooklangWriter.h"
#include "import/RecipeText.h"

#include <cstdint>

namespace {

void checkRecipe(const ImportedRecipe& recipe, int lineCount)
{
    check(recipe.ingredients.size() <= ImportedRecipe::IngredientLimit, "too many ingredients");
    check(!recipe.title.isEmpty(), "no title despite the file name");
    for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients) {
        check(ingredient.line >= 1 && ingredient.line <= lineCount, "ingredient line outside the text");
        check(!ingredient.name.isEmpty(), "ingredient without a name");
    }
    for (const ImportedRecipe::Problem& problem : recipe.problems)
        check(problem.line >= 1 && problem.line <= lineCount, "problem line outside the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ImportedRecipe recipe = CooklangReader::read(bytes, QStringLiteral("fuzz.cook"));
    checkRecipe(recipe, static_cast<int>(RecipeText::lines(bytes).size()));

    const QByteArray written = CooklangWriter::write(recipe);
    const ImportedRecipe again = CooklangReader::read(written, QStringLiteral("fuzz.cook"));
    checkRecipe(again, static_cast<int>(RecipeText::lines(written).size()));
    check(again.ingredients.size() <= recipe.ingredients.size(), "the written recipe gained ingredients");
    return 0;
}

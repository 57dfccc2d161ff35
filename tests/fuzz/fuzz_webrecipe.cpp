// libFuzzer target for reading recipes of web pages and splitting ingredient lines. Any bytes
// read into recipes within the limits, each with the page's address; every line of the text
// split into a row, or kept whole when it cannot be.
#include "FuzzCheck.h"
#include "import/IngredientLineParser.h"
#include "import/RecipeText.h"
#include "import/WebRecipeReader.h"

#include <cstdint>

namespace {

// Accepts an empty portion (no amount) or text that parses fully as a number of at least zero. So
// "0.5" and "" pass, while "1/2", "-1" and "a pinch" fail.
bool isPortion(const QString& portion)
{
    if (portion.isEmpty())
        return true;
    bool ok = false;
    const double value = portion.toDouble(&ok);
    return ok && value >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The address is fixed so the checks below can require each recipe's directions to end with
    // "Source: " followed by it.
    const QString address = QStringLiteral("https://fuzz.example/page");
    const WebRecipeReader::Result result = WebRecipeReader::read(bytes, address);
    // Exactly one of the two is empty: a result holds recipes and no message, or a message and no
    // recipe. Input with no recipe must therefore come with a message.
    check(result.recipes.isEmpty() != result.message.isEmpty(), "a message beside recipes, or none without");
    check(result.recipes.size() <= 1000, "too many recipes");
    for (const ImportedRecipe& recipe : result.recipes) {
        check(!recipe.ingredients.isEmpty(), "a recipe without ingredients");
        check(recipe.ingredients.size() <= ImportedRecipe::IngredientLimit, "too many ingredients");
        check(recipe.directions.endsWith(QStringLiteral("Source: ") + address), "the address is not kept");
        for (const ImportedRecipe::Ingredient& ingredient : recipe.ingredients) {
            check(ingredient.line >= 1, "ingredient line before the first");
            check(!ingredient.name.isEmpty(), "ingredient without a name");
            check(isPortion(ingredient.portion), "portion is no number");
        }
        for (const ImportedRecipe::Problem& problem : recipe.problems)
            check(problem.line == 0, "a line number on a web page");
    }

    // Every line of the input goes through the splitter, not only the lines a reader took as
    // ingredients.
    for (const QString& line : RecipeText::lines(bytes)) {
        const IngredientLineParser::Result row = IngredientLineParser::parse(line);
        check(isPortion(row.ingredient.portion), "portion of a line is no number");
        // A split row must have a name. An unsplit one has neither portion nor unit and keeps the
        // whole line as cleaned() returns it.
        if (row.split) {
            check(!row.ingredient.name.isEmpty(), "split line without a name");
        } else {
            check(row.ingredient.portion.isEmpty() && row.ingredient.unit.isEmpty(),
                "unsplit line with a measure");
            check(row.ingredient.name == IngredientLineParser::cleaned(line), "unsplit line not kept whole");
        }
    }
    return 0;
}

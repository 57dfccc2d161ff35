#include "editor/UserIngredientsFile.h"

namespace UserIngredientsFile {

const NameListFile& file()
{
    static const NameListFile instance(
        QStringLiteral("vorello-MyIngredients.plist"), QStringLiteral("My Ingredients"), 1001);
    return instance;
}

} // namespace UserIngredientsFile

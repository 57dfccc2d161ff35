#include "editor/ItemRules.h"

#include "storage/DataFolder.h"
#include "storage/TextOrder.h"

#include <algorithm>

namespace ItemRules {

bool isBlankName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(" ");
}

bool hasOnlyNameCharacters(const QString& name)
{
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        const bool allowed = (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z')
            || (code >= u'a' && code <= u'z') || code == u' ';
        if (!allowed)
            return false;
    }
    return true;
}

bool isReservedName(const QString& name)
{
    return TextOrder::equal(name, QStringLiteral("MealChoices"))
        || TextOrder::equal(name, QStringLiteral("MyIngredients"))
        || TextOrder::equal(name, QStringLiteral("VorelloCalData"));
}

bool mayNameFiles(const QString& name)
{
    return DataFolder::isSafeFileStem(name) && !isReservedName(name);
}

} // namespace ItemRules

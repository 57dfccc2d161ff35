/*
 * Answers the editor's questions about a menu item name: whether it is blank, whether its
 * characters are allowed, and, through MenuItemFile, whether it is reserved or may name files.
 */
#include "editor/ItemRules.h"

#include "storage/MenuItemFile.h"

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
        // Each UTF-16 code unit is checked on its own, so an accented letter such as "é" fails
        // just as punctuation does.
        const bool allowed = (code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z')
            || (code >= u'a' && code <= u'z') || code == u' ';
        if (!allowed)
            return false;
    }
    return true;
}

bool isReservedName(const QString& name)
{
    return MenuItemFile::isReservedName(name);
}

bool mayNameFiles(const QString& name)
{
    return MenuItemFile::mayNameFiles(name);
}

} // namespace ItemRules

#include "editor/ItemRules.h"

#include "storage/DataFolder.h"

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
    return equal(name, QLatin1String("MealChoices")) || equal(name, QLatin1String("MyIngredients"))
        || equal(name, QLatin1String("VorelloCalData"));
}

bool mayNameFiles(const QString& name)
{
    return DataFolder::isSafeFileStem(name) && !isReservedName(name);
}

double numericValue(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-'))
        ++end;
    bool digits = false;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text.at(end) == u'.') {
        ++end;
        while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    return text.left(end).toDouble();
}

bool lessThan(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool equal(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

void sortAscending(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(), lessThan);
}

} // namespace ItemRules

#pragma once

#include "storage/MenuItemFile.h"

#include <QStringList>

// The floor of planning and of preparing the shopping list: only reading the items' files as
// planning reads them. Returns the number of ingredient lines read.
inline qsizetype readItemFiles(const QStringList& names)
{
    qsizetype lines = 0;
    for (const QString& name : names) {
        MenuItemFile::PlanningContent content;
        MenuItemFile::readForPlanning(MenuItemFile::filePath(name), content);
        lines += content.ingredients.size();
    }
    return lines;
}

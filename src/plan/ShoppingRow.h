#pragma once

#include <QString>

// One row of the shopping list: the ingredient as written in the item file, the quantity text
// and the normalised unit.
struct ShoppingRow
{
    QString name;
    QString quantity;
    QString unit;

    bool operator==(const ShoppingRow& other) const
    {
        return name == other.name && quantity == other.quantity && unit == other.unit;
    }
};

#pragma once

#include "plan/ShoppingRow.h"

#include <QtTest>

// Shopping rows as QtTest data and in its failure messages.
Q_DECLARE_METATYPE(ShoppingRow)

namespace QTest {
template<> inline char* toString(const ShoppingRow& row)
{
    return QTest::toString(QStringLiteral("[%1|%2|%3]").arg(row.name, row.quantity, row.unit));
}
} // namespace QTest

/*
 * Skips leading white space with a loop, lower-cases the rest and then restores the capital of
 * "Tbs", so both "TBS" and " tbs" give "Tbs".
 */
#include "plan/Unit.h"

namespace Unit {

QString normalised(const QString& unit)
{
    qsizetype start = 0;
    while (start < unit.size() && unit.at(start).isSpace())
        ++start;
    QString text = unit.mid(start).toLower();
    if (text == QLatin1String("tbs"))
        text = QStringLiteral("Tbs");
    return text;
}

} // namespace Unit

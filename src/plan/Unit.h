#pragma once

#include <QString>

namespace Unit {

// The unit as the plan and the shopping list show it: leading white space removed (trailing
// blanks stay), lower case, except that "tbs" becomes "Tbs".
QString normalised(const QString& unit);

} // namespace Unit

#pragma once

#include <QDateTime>
#include <QString>

// The stamp printed in page footers: the time and the date in the system's short forms,
// as "10:42, 13/12/2026".
QString printStamp(const QDateTime& moment);

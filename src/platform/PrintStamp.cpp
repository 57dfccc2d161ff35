/*
 * Joins the system locale's short time and short date, time first, with a comma.
 */
#include "platform/PrintStamp.h"

#include <QLocale>

QString printStamp(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.time(), QLocale::ShortFormat) + QStringLiteral(", ")
        + locale.toString(moment.date(), QLocale::ShortFormat);
}

/*
 * Turns a list of planned meals into the bytes of an iCalendar file. bytes writes a fixed calendar
 * header, then one all-day VEVENT per meal, then the closing line. Each property line is escaped
 * for its text and then folded, so every line ends in CRLF. For the UID, bytes keeps a counter per
 * date and name and hands it to uid, which hashes it with the date and name; two same-named meals
 * on one day thus get distinct UIDs that repeat from export to export while their order holds.
 */
#include "calendar/PlansCalendarExport.h"

#include "calendar/PlannedMeals.h"

#include <QCryptographicHash>
#include <QHash>

namespace {

// The most bytes one folded line may hold, its CRLF not counted.
constexpr int MostOctets = 75;

QString dateValue(const QDate& date)
{
    // The basic DATE form, eight digits with year, month and day in that order; also used in the
    // UID key.
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

namespace PlansCalendarExport {

QString uid(const QDate& date, const QString& name, int occurrence)
{
    // The tab between fields keeps the parts apart in the hashed key; occurrences 0 and 1 of one
    // meal on one day differ only in the last field, so their hashes are unrelated.
    const QByteArray key
        = dateValue(date).toUtf8() + '\t' + name.toUtf8() + '\t' + QByteArray::number(occurrence);
    // The first 32 hex digits (128 bits) of the SHA-256 digest, followed by a fixed suffix after
    // "@".
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32))
        + QStringLiteral("@vorello");
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // These three characters take a backslash in front of them in a TEXT value, so "a,b"
        // becomes "a\,b".
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // the LF that follows gives the line break
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QStringLiteral("\\n");
        else if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            out += QLatin1Char(' '); // no other control character is allowed in a value
        else
            out += c;
    }
    return out;
}

QByteArray folded(const QByteArray& line)
{
    QByteArray out;
    // Room for about one CRLF and blank per 64 input bytes, plus the final CRLF.
    out.reserve(line.size() + line.size() / 64 * 3 + 2);
    qsizetype start = 0;
    int room = MostOctets;
    // For example, a 200-byte ASCII line comes out as a first line of 75 bytes, then a blank and
    // 74 bytes, then a blank and the last 51 bytes.
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back to the first byte of a character: a continuation byte is 10xxxxxx.
        while (end > start && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        out += line.mid(start, end - start);
        out += "\r\n ";
        start = end;
        room = MostOctets - 1; // the blank that begins the further line counts
    }
    out += line.mid(start);
    out += "\r\n";
    return out;
}

QByteArray bytes(const QList<PlannedMeal>& meals, const QDateTime& stamp)
{
    // DTSTAMP is converted to UTC and written in basic form with a trailing Z.
    const QString stampValue = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QByteArray out;
    // Lines are folded after UTF-8 encoding, so the 75-byte limit counts bytes and not characters.
    const auto add = [&out](const QString& line) { out += folded(line.toUtf8()); };
    add(QStringLiteral("BEGIN:VCALENDAR"));
    add(QStringLiteral("VERSION:2.0"));
    add(QStringLiteral("PRODID:-//Vorello//Planned Meals//EN"));
    add(QStringLiteral("CALSCALE:GREGORIAN"));
    add(QStringLiteral("METHOD:PUBLISH"));
    QHash<QString, int> occurrences;
    for (const PlannedMeal& meal : meals) {
        // The first lookup of a date and name inserts 0, and the post-increment below gives that
        // meal occurrence 0 and the next one 1; the key is built the same way as the one in uid.
        int& occurrence = occurrences[PlansFile::dateText(meal.date) + QLatin1Char('\t') + meal.name];
        QStringList description;
        for (const PlannedBlock& block : meal.blocks)
            description.append(PlansFile::blockTitle(block.item, block.persons));
        add(QStringLiteral("BEGIN:VEVENT"));
        add(QStringLiteral("UID:") + uid(meal.date, meal.name, occurrence++));
        add(QStringLiteral("DTSTAMP:") + stampValue);
        add(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(meal.date));
        // The end of an all-day DATE event is exclusive, so a one-day meal ends on the following
        // day.
        add(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(meal.date.addDays(1)));
        add(QStringLiteral("SUMMARY:") + escaped(meal.name));
        add(QStringLiteral("DESCRIPTION:") + escaped(description.join(QLatin1Char('\n'))));
        // A meal does not make the day busy.
        add(QStringLiteral("TRANSP:TRANSPARENT"));
        add(QStringLiteral("END:VEVENT"));
    }
    add(QStringLiteral("END:VCALENDAR"));
    return out;
}

QByteArray bytes(const PlannedMeals& meals, const QDateTime& stamp)
{
    QList<PlannedMeal> planned;
    // The meals come in allMeals order, and that order decides each meal's occurrence number and
    // thus its UID.
    for (const PlannedMeals::Meal& meal : meals.allMeals())
        planned.append(meal.planned());
    return bytes(planned, stamp);
}

} // namespace PlansCalendarExport

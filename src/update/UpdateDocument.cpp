/*
 * Reads values out of the update document by plain text search, compares the offered version with
 * the running one, and builds the texts shown to the user. returnValue finds the markers built by
 * startTag and endTag, and hasValue trims its result. isCurrent parses the offered text field by
 * field with fieldValue, and the message functions only assemble strings.
 */
#include "update/UpdateDocument.h"

#include "storage/TextOrder.h"

#include <QStringList>
#include <limits>

namespace UpdateDocument {

namespace {

    // The whole number a version field starts with, after any leading blanks or line breaks; a
    // field without one reads as 0. Too large a number stops at the largest int.
    qint64 fieldValue(const QString& field)
    {
        // One sign is accepted after the blanks, so "-3" reads as -3 and a sign with no digits
        // reads as 0.
        qsizetype i = 0;
        while (i < field.size() && field.at(i).isSpace())
            ++i;
        const bool negative = i < field.size() && field.at(i) == QLatin1Char('-');
        if (negative || (i < field.size() && field.at(i) == QLatin1Char('+')))
            ++i;
        qint64 value = 0;
        for (; i < field.size() && field.at(i) >= QLatin1Char('0') && field.at(i) <= QLatin1Char('9'); ++i) {
            value = value * 10 + (field.at(i).unicode() - '0');
            // The check after each digit keeps value below about ten times the int maximum, so
            // qint64 cannot overflow. For example, "99999999999" stops at 2147483647, while a
            // negative number returns the value read so far, negated.
            if (value > std::numeric_limits<int>::max())
                return negative ? -value : std::numeric_limits<int>::max();
        }
        return negative ? -value : value;
    }

} // namespace

QString startTag(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString endTag(const QString& name)
{
    return QStringLiteral("</") + name + QLatin1Char('>');
}

QString returnValue(const QString& text, const QString& name)
{
    const QString start = startTag(name);
    // The search ignores letter case, so <Version> and <version> both match. The end marker is
    // searched for only after the start marker.
    const qsizetype s = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (s < 0)
        return {};
    const qsizetype a = s + start.size();
    const qsizetype b = text.indexOf(endTag(name), a, Qt::CaseInsensitive);
    if (b < 0)
        return {};
    // For example, the text "<v> 2.1 </v>" with the name "v" gives s 0, a 3, b 8 and the value "
    // 2.1 ", blanks kept.
    return text.mid(a, b - a);
}

bool hasValue(const QString& text, const QString& name)
{
    return !returnValue(text, name).trimmed().isEmpty();
}

bool isCurrent(const QString& offered, const AppVersion& running)
{
    const QStringList fields = offered.split(QLatin1Char('.'));
    const int expected[] = { running.majorVersion, running.minorVersion, running.bugVersion };
    for (int i = 0; i < 3; ++i) {
        // For example, with running 2.1.0 and offered "2.1", the fields read 2 and 1 and the
        // missing third reads as 0, so the version is current. "2.10" is not current, because 10
        // differs from 1.
        const qint64 value = i < fields.size() ? fieldValue(fields.at(i)) : 0;
        if (value != expected[i])
            return false;
    }
    return true;
}

bool isFreeUpgrade(const QString& freeText)
{
    // Letter case is ignored, so "yes" counts, but " Yes" does not, because nothing is trimmed.
    return TextOrder::equal(freeText, QStringLiteral("Yes"));
}

QString newVersionMessage(const QString& offered, const QString& runningShortVersion, bool freeUpgrade)
{
    // The offered and running texts are inserted as given; only the closing sentences differ
    // between a free and a paid upgrade.
    QString message = QStringLiteral("Version ") + offered + QStringLiteral(" is now available. ")
        + QStringLiteral("(You are using version ") + runningShortVersion + QStringLiteral(".) ");
    if (freeUpgrade)
        message += QStringLiteral("This is a free upgrade. ")
            + QStringLiteral("Would you like to automatically download ")
            + QStringLiteral("this update (using your web browser)?");
    else
        message += QStringLiteral("This is a paid upgrade. ")
            + QStringLiteral("Would you like to automatically download ")
            + QStringLiteral("the trial version (using your web browser)?");
    return message;
}

QString communicationErrorMessage(int code)
{
    return QStringLiteral("There was a communication error ")
        + QStringLiteral("with the website. Please try ") + QStringLiteral("again later. (Code: ")
        + QString::number(code) + QLatin1Char(')');
}

} // namespace UpdateDocument

#include "import/ImportNames.h"

#include <QFileInfo>

namespace ImportNames {

namespace {

    // Letters that do not decompose into a base letter and accents.
    QString plainLetters(QChar c)
    {
        switch (c.unicode()) {
        case 0x00DF:
            return QStringLiteral("ss");
        case 0x00C6:
            return QStringLiteral("AE");
        case 0x00E6:
            return QStringLiteral("ae");
        case 0x0152:
            return QStringLiteral("OE");
        case 0x0153:
            return QStringLiteral("oe");
        case 0x00D8:
            return QStringLiteral("O");
        case 0x00F8:
            return QStringLiteral("o");
        case 0x0141:
            return QStringLiteral("L");
        case 0x0142:
            return QStringLiteral("l");
        case 0x0110:
            return QStringLiteral("D");
        case 0x0111:
            return QStringLiteral("d");
        default:
            return {};
        }
    }

    bool isNameCharacter(QChar c)
    {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }

} // namespace

QString cleanItemName(const QString& title)
{
    const QString decomposed = title.normalized(QString::NormalizationForm_KD);
    QString name;
    name.reserve(decomposed.size());
    bool blankPending = false;
    const auto append = [&](const QString& text) {
        if (blankPending && !name.isEmpty())
            name.append(QLatin1Char(' '));
        blankPending = false;
        name.append(text);
    };
    for (const QChar c : decomposed) {
        if (isNameCharacter(c)) {
            append(QString(c));
        } else if (c.category() == QChar::Mark_NonSpacing || c == QLatin1Char('\'') || c == QChar(0x2019)) {
            continue; // accents and apostrophes go without leaving a gap
        } else if (c == QLatin1Char('&')) {
            blankPending = true;
            append(QStringLiteral("and"));
            blankPending = true;
        } else if (const QString plain = plainLetters(c); !plain.isEmpty()) {
            append(plain);
        } else {
            blankPending = true;
        }
        if (name.size() > MaximumLength)
            break;
    }
    if (name.size() > MaximumLength) {
        name.truncate(MaximumLength);
        const int lastBlank = name.lastIndexOf(QLatin1Char(' '));
        if (lastBlank > MaximumLength / 2)
            name.truncate(lastBlank);
    }
    return name.trimmed();
}

QString fromFileName(const QString& path)
{
    return cleanItemName(QFileInfo(path).completeBaseName());
}

} // namespace ImportNames

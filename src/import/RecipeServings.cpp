/*
 * Finds the Feeds number in a free-text servings line. tokens breaks the text into lowercased
 * words, digit runs with their decimals dropped, and "-" for range signs. feeds then walks the
 * tokens, and the first one that gives a count decides the result, whether or not it lies in
 * range. After a number or a number word, the second end of a range is stepped over, so that a
 * following dozen multiplies the lower end.
 */
#include "import/RecipeServings.h"

#include <QStringList>

namespace RecipeServings {

namespace {

    constexpr int MostFeeds = 999;

    int numberWord(const QString& word)
    {
        static const QStringList Words { QStringLiteral("one"), QStringLiteral("two"),
            QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six"),
            QStringLiteral("seven"), QStringLiteral("eight"), QStringLiteral("nine"), QStringLiteral("ten"),
            QStringLiteral("eleven"), QStringLiteral("twelve") };
        // Case-sensitive, which is enough because tokens lowercases every word; indexOf returns -1
        // for any other word, which makes 0.
        return int(Words.indexOf(word)) + 1;
    }

    bool isDozen(const QString& word)
    {
        return word == QLatin1String("dozen") || word == QLatin1String("dozens");
    }

    // The text as numbers and words; a number's decimals are dropped, other signs are left out
    // except the dashes between the ends of a range, which become "-".
    QStringList tokens(const QString& text)
    {
        QStringList result;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c.isDigit()) {
                QString number;
                while (i < text.size() && text.at(i).isDigit())
                    number.append(QChar(u'0' + text.at(i++).digitValue()));
                // "4.0", "4,5": the whole persons only.
                if (i + 1 < text.size() && (text.at(i) == u'.' || text.at(i) == u',')
                    && text.at(i + 1).isDigit()) {
                    ++i;
                    while (i < text.size() && text.at(i).isDigit())
                        ++i;
                }
                result.append(number);
            } else if (c.isLetter()) {
                QString word;
                while (i < text.size() && text.at(i).isLetter())
                    word.append(text.at(i++).toLower());
                result.append(word);
            } else {
                // Other signs are dropped without making a token, so "Serves: 4" gives "serves"
                // and "4".
                if (c == u'-' || c == QChar(0x2013) || c == QChar(0x2014) || c == u'/')
                    result.append(QStringLiteral("-"));
                ++i;
            }
        }
        return result;
    }

    bool isNumber(const QString& token)
    {
        // tokens makes every number start with an ASCII digit and never starts a word with one.
        return !token.isEmpty() && token.at(0).isDigit();
    }

    bool joinsRange(const QString& token)
    {
        static const QStringList Words { QStringLiteral("-"), QStringLiteral("to"), QStringLiteral("or"),
            QStringLiteral("bis"), QStringLiteral("a"), QStringLiteral("à"), QStringLiteral("tot") };
        return Words.contains(token);
    }

} // namespace

QString feeds(const QString& servings)
{
    const QStringList words = tokens(servings);
    for (qsizetype i = 0; i < words.size(); ++i) {
        qint64 count = 0;
        bool counted = false; // the count says already what a dozen makes of it
        if (isNumber(words.at(i))) {
            // More than six digits is above MostFeeds anyway, so the count is set just above the
            // limit instead of being converted, which keeps long digit runs from overflowing.
            count = words.at(i).size() > 6 ? MostFeeds + 1 : words.at(i).toLongLong();
        } else if (const int spelled = numberWord(words.at(i))) {
            count = spelled;
        } else if (isDozen(words.at(i))) {
            // A dozen with no number before it stands for twelve.
            count = 12; // "a dozen"
            counted = true;
        } else if (words.at(i) == QLatin1String("half") && i + 1 < words.size()
            && (isDozen(words.at(i + 1))
                || (words.at(i + 1) == QLatin1String("a") && i + 2 < words.size()
                    && isDozen(words.at(i + 2))))) {
            // "half dozen" and "half a dozen" give six; "half" on its own is passed over.
            count = 6;
            counted = true;
        } else {
            continue;
        }
        if (!counted) {
            qsizetype next = i + 1;
            // The other end of a range.
            if (next + 1 < words.size() && joinsRange(words.at(next))
                && (isNumber(words.at(next + 1)) || numberWord(words.at(next + 1)) > 0))
                next += 2;
            if (next < words.size() && isDozen(words.at(next)))
                count *= 12;
        }
        // The first count decides: one out of range gives an empty result rather than trying a
        // later number.
        if (count < 1 || count > MostFeeds)
            return {};
        return QString::number(count);
    }
    return {};
}

} // namespace RecipeServings

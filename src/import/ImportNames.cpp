/*
 * Turns a recipe title into a menu item name made only of ASCII letters, digits and single blanks.
 * inLatinLetters splits the title into runs of caseless and cased letters and transliterates each
 * run with a thread-local ICU transliterator, title-casing only the caseless runs. cleanItemName
 * then applies NFKD, keeps ASCII letters and digits, drops combining marks and apostrophes, turns
 * "&" into "and", folds every other character run into one blank, and cuts the result to
 * MaximumLength.
 */
#include "import/ImportNames.h"

#include <QFileInfo>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace ImportNames {

namespace {

    // Each thread its own: ICU's transliterators are costly to make and not meant to be shared.
    icu::Transliterator* transliterator(bool titleCase)
    {
        // One cached instance per mode and thread, made on first use.
        thread_local std::unique_ptr<icu::Transliterator> plain;
        thread_local std::unique_ptr<icu::Transliterator> titled;
        std::unique_ptr<icu::Transliterator>& made = titleCase ? titled : plain;
        if (!made) {
            UErrorCode status = U_ZERO_ERROR;
            made.reset(icu::Transliterator::createInstance(
                titleCase ? "Any-Latin; Latin-ASCII; Any-Title" : "Any-Latin; Latin-ASCII", UTRANS_FORWARD,
                status));
            // On failure the pointer stays null: this call returns the text untransliterated, and
            // the next call tries to create it again.
            if (U_FAILURE(status))
                made.reset();
        }
        return made.get();
    }

    QString transliterated(const QString& text, bool titleCase)
    {
        icu::Transliterator* latin = transliterator(titleCase);
        if (!latin)
            return text;
        // QString and ICU both hold UTF-16, so the buffers are passed across without conversion.
        icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
        latin->transliterate(unicode);
        return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
    }

    // Letters without case (Han, kana, Hangul, Arabic, Thai...) give lower-case syllables:
    // their words start with a capital, as a title's do. Letters with case keep theirs.
    QString inLatinLetters(const QString& title)
    {
        QString result;
        qsizetype start = 0;
        while (start < title.size()) {
            // Letter_Other is how caseless scripts are told apart.
            const bool caseless = title.at(start).category() == QChar::Letter_Other;
            qsizetype end = start + 1;
            while (end < title.size() && (title.at(end).category() == QChar::Letter_Other) == caseless)
                ++end;
            const QString run = title.mid(start, end - start);
            // Caseless runs are padded with blanks, so their syllables do not run into the
            // neighbouring words: "番茄" becomes " Fan Qie ". Extra blanks collapse later.
            result += (caseless ? QLatin1String(" ") : QLatin1String()) + transliterated(run, caseless)
                + (caseless ? QLatin1String(" ") : QLatin1String());
            start = end;
        }
        return result;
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
    // NFKD splits "é" into "e" plus a combining accent, which the loop then drops.
    const QString decomposed = inLatinLetters(title).normalized(QString::NormalizationForm_KD);
    QString name;
    name.reserve(decomposed.size());
    bool blankPending = false;
    // A pending blank is written only before more kept text and never at the start, so any run of
    // separators becomes one blank and none leads.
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
        } else {
            blankPending = true;
        }
        // Stops reading once past the limit; the cut below decides the final length.
        if (name.size() > MaximumLength)
            break;
    }
    // The cut moves back to the last blank only when it lies past half the limit (60), so the last
    // word is not split unless that would lose too much.
    if (name.size() > MaximumLength) {
        name.truncate(MaximumLength);
        const int lastBlank = name.lastIndexOf(QLatin1Char(' '));
        if (lastBlank > MaximumLength / 2)
            name.truncate(lastBlank);
    }
    // Removes a blank left at the end by a hard cut.
    return name.trimmed();
}

QString fromFileName(const QString& path)
{
    // completeBaseName drops only the last extension: "pie.v2.txt" gives "pie.v2", which is
    // cleaned to "pie v2".
    return cleanItemName(QFileInfo(path).completeBaseName());
}

} // namespace ImportNames

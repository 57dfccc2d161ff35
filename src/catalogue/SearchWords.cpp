#include "catalogue/SearchWords.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace SearchWords {

namespace {

    // Each thread its own: ICU's transliterators are costly to make and not meant to be shared.
    icu::Transliterator* latinToAscii()
    {
        thread_local std::unique_ptr<icu::Transliterator> made;
        thread_local bool tried = false;
        if (!tried) {
            tried = true;
            UErrorCode status = U_ZERO_ERROR;
            made.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
            if (U_FAILURE(status))
                made.reset();
        }
        return made.get();
    }

    bool isAscii(const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                return false;
        }
        return true;
    }

    // Marks dropped from a decomposed text; nothing is copied when there are none.
    QString withoutMarks(QString text)
    {
        qsizetype kept = 0;
        QChar* data = text.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar::Category category = data[i].category();
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
                || category == QChar::Mark_SpacingCombining)
                continue;
            data[kept++] = data[i];
        }
        text.truncate(kept);
        return text;
    }

} // namespace

QString fold(const QString& text)
{
    if (isAscii(text))
        return text.toCaseFolded();
    QString folded = withoutMarks(text.normalized(QString::NormalizationForm_KD)).toCaseFolded();
    if (isAscii(folded))
        return folded;
    // What is left beyond ASCII: Latin letters of their own (ß, æ, ø) become plain ones; other
    // scripts stay as they are.
    if (icu::Transliterator* latin = latinToAscii()) {
        icu::UnicodeString unicode(reinterpret_cast<const UChar*>(folded.utf16()), int32_t(folded.size()));
        latin->transliterate(unicode);
        folded
            = QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length()).toCaseFolded();
    }
    return folded;
}

QStringList words(const QString& text)
{
    QStringList found;
    const QString folded = fold(text);
    qsizetype start = -1;
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        // A character outside the first plane (a surrogate pair) is taken as a letter.
        const bool inWord
            = i < folded.size() && (folded.at(i).isLetterOrNumber() || folded.at(i).isSurrogate());
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            found.append(folded.mid(start, i - start));
            start = -1;
        }
    }
    return found;
}

} // namespace SearchWords

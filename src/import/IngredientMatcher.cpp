#include "import/IngredientMatcher.h"

#include "storage/TextOrder.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

const QSet<QString>& fillerWords()
{
    static const QSet<QString> words {
        QStringLiteral("a"),
        QStringLiteral("an"),
        QStringLiteral("and"),
        QStringLiteral("chopped"),
        QStringLiteral("diced"),
        QStringLiteral("for"),
        QStringLiteral("fresh"),
        QStringLiteral("in"),
        QStringLiteral("large"),
        QStringLiteral("medium"),
        QStringLiteral("minced"),
        QStringLiteral("of"),
        QStringLiteral("or"),
        QStringLiteral("sliced"),
        QStringLiteral("small"),
        QStringLiteral("taste"),
        QStringLiteral("the"),
        QStringLiteral("to"),
        QStringLiteral("with"),
    };
    return words;
}

// Words of the plain kind of a product, the one a recipe means when it names no kind.
const QSet<QString>& plainKindWords()
{
    static const QSet<QString> words {
        QStringLiteral("all"),
        QStringLiteral("plain"),
        QStringLiteral("purpose"),
        QStringLiteral("regular"),
        QStringLiteral("white"),
        QStringLiteral("whole"),
    };
    return words;
}

QString singular(const QString& word)
{
    if (word.size() > 4 && word.endsWith(QLatin1String("ies")))
        return word.chopped(3) + QLatin1Char('y');
    if (word.size() > 4
        && (word.endsWith(QLatin1String("oes")) || word.endsWith(QLatin1String("ches"))
            || word.endsWith(QLatin1String("shes"))))
        return word.chopped(2);
    if (word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))
        && !word.endsWith(QLatin1String("us")))
        return word.chopped(1);
    return word;
}

} // namespace

QStringList IngredientMatcher::words(const QString& text)
{
    QStringList result;
    QString word;
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        const QString normal = singular(word);
        if (!fillerWords().contains(normal) && !result.contains(normal))
            result.append(normal);
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('%'))
            word.append(c.toLower());
        else if (c != QLatin1Char('\'') && c != QChar(0x2019))
            flush();
    }
    flush();
    return result;
}

IngredientMatcher::IngredientMatcher(const QStringList& vocabulary, QHash<QString, QString> aliases)
    : m_vocabulary(vocabulary)
    , m_aliases(std::move(aliases))
{
    QHash<QString, QVector<int>> families;
    m_headWords.reserve(vocabulary.size());
    m_tailWords.reserve(vocabulary.size());
    for (int index = 0; index < vocabulary.size(); ++index) {
        const QString& name = vocabulary.at(index);
        m_exact.insert(TextOrder::foldedKey(name), index);
        const int split = name.indexOf(QLatin1String(" - "));
        const QStringList head = split < 0 ? QStringList() : words(name.left(split));
        const QStringList tail = words(split < 0 ? name : name.mid(split + 3));
        m_headWords.append(head);
        m_tailWords.append(tail);
        const QStringList parts = name.split(QLatin1String(" - "));
        m_familyWords.append(parts.size() > 1 ? words(parts.at(1)) : QStringList());
        families[TextOrder::foldedKey(parts.mid(0, 2).join(QLatin1String(" - ")))].append(index);
        QSet<QString> seen;
        for (const QString& word : head + tail) {
            if (seen.contains(word))
                continue;
            seen.insert(word);
            m_namesWithWord[word].append(index);
        }
    }
    m_familySize.fill(1, vocabulary.size());
    for (const QVector<int>& members : std::as_const(families)) {
        for (int index : members)
            m_familySize[index] = int(members.size());
    }
}

IngredientMatcher::Match IngredientMatcher::matchWithoutProposal(const QString& written) const
{
    const QString key = TextOrder::foldedKey(written.trimmed());
    const auto exact = m_exact.constFind(key);
    if (exact != m_exact.constEnd())
        return { Kind::Exact, m_vocabulary.at(*exact) };
    const auto alias = m_aliases.constFind(key);
    if (alias != m_aliases.constEnd() && !alias->isEmpty())
        return { Kind::Remembered, *alias };
    return {};
}

IngredientMatcher::Match IngredientMatcher::match(const QString& written) const
{
    const Match known = matchWithoutProposal(written);
    if (known.kind != Kind::None)
        return known;
    return propose(written);
}

IngredientMatcher::Match IngredientMatcher::propose(const QString& written) const
{
    const QStringList wanted = words(written);
    if (wanted.isEmpty())
        return {};
    QSet<int> candidates;
    for (const QString& word : wanted) {
        const auto names = m_namesWithWord.constFind(word);
        if (names == m_namesWithWord.constEnd())
            continue;
        for (int index : *names)
            candidates.insert(index);
    }
    // Words in the parts after the category count most; then a word that names a family of
    // names ("milk" in "Dairy - Milk - ..."); then the plain kind ("Whole", "All Purpose"); then
    // the fewest words of the name left unmatched; then the vocabulary's own order.
    struct Score
    {
        int hits = 0;
        int family = 0;
        int plain = 0;
        int unmatched = 0;
        int index = 0;
    };
    bool found = false;
    Score best;
    for (int index : candidates) {
        const QStringList& tail = m_tailWords.at(index);
        const QStringList& head = m_headWords.at(index);
        Score score;
        score.index = index;
        int tailHits = 0;
        for (const QString& word : wanted) {
            if (tail.contains(word))
                ++tailHits;
            else if (head.contains(word))
                score.hits += 1;
        }
        if (tailHits == 0 && score.hits == 0)
            continue;
        score.hits += 3 * tailHits;
        score.unmatched = int(tail.size()) - tailHits;
        for (const QString& word : tail) {
            if (!wanted.contains(word) && plainKindWords().contains(word))
                ++score.plain;
        }
        const QStringList& familyWords = m_familyWords.at(index);
        if (std::any_of(wanted.cbegin(), wanted.cend(),
                [&familyWords](const QString& word) { return familyWords.contains(word); }))
            score.family = m_familySize.at(index);
        const auto key = [](const Score& s) {
            return std::make_tuple(-s.hits, -s.family, -s.plain, s.unmatched, s.index);
        };
        const bool better = !found || key(score) < key(best);
        if (better) {
            best = score;
            found = true;
        }
    }
    if (!found)
        return {};
    return { Kind::Proposed, m_vocabulary.at(best.index) };
}

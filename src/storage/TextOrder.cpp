#include "storage/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QChar folded(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode() >= 'A' && c.unicode() <= 'Z' ? QChar(c.unicode() + ('a' - 'A')) : c;
    return c.toCaseFolded();
}

} // namespace

namespace TextOrder {

QString foldedKey(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && folded(text.at(i)) == text.at(i))
        ++i;
    if (i == text.size())
        return text;
    QString key = text;
    QChar* chars = key.data();
    for (; i < key.size(); ++i)
        chars[i] = folded(chars[i]);
    return key;
}

// Folding maps each code unit on its own, so comparing the folded texts is comparing their code
// units folded one at a time, with no folded copy made.
bool equal(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    const QChar* left = a.constData();
    const QChar* right = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (left[i] != right[i] && folded(left[i]) != folded(right[i]))
            return false;
    }
    return true;
}

bool lessThan(const QString& a, const QString& b)
{
    const QChar* left = a.constData();
    const QChar* right = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] == right[i])
            continue;
        const QChar l = folded(left[i]);
        const QChar r = folded(right[i]);
        if (l != r)
            return l < r;
    }
    return a.size() < b.size();
}

void sortAscending(QStringList& texts)
{
    // Mostly two lists sorted already, one after the other (the built-in names and the user's):
    // merging them gives what sorting would, with a fraction of the comparisons.
    const auto firstRunEnd = std::is_sorted_until(texts.cbegin(), texts.cend(), lessThan);
    if (firstRunEnd == texts.cend())
        return;
    if (std::is_sorted(firstRunEnd, texts.cend(), lessThan)) {
        const qsizetype middle = firstRunEnd - texts.cbegin();
        std::inplace_merge(texts.begin(), texts.begin() + middle, texts.end(), lessThan);
        return;
    }
    // Otherwise each text is folded once, not once per comparison.
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : std::as_const(texts))
        keys.push_back(foldedKey(text));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const int index : order)
        sorted.append(texts.at(index));
    texts = std::move(sorted);
}

} // namespace TextOrder

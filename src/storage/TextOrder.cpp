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

bool equal(const QString& a, const QString& b)
{
    return a.size() == b.size() && foldedKey(a) == foldedKey(b);
}

bool lessThan(const QString& a, const QString& b)
{
    return foldedKey(a) < foldedKey(b);
}

void sortAscending(QStringList& texts)
{
    // Each text is folded once, not once per comparison.
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : std::as_const(texts))
        keys.push_back(foldedKey(text));
    const auto byKey = [&keys](int a, int b) { return keys[a] < keys[b]; };
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Mostly two lists sorted already, one after the other (the built-in names and the user's):
    // merging them gives what sorting would, at a fraction of the comparisons.
    const auto firstRunEnd = std::is_sorted_until(order.begin(), order.end(), byKey);
    if (firstRunEnd == order.end())
        return;
    if (std::is_sorted(firstRunEnd, order.end(), byKey))
        std::inplace_merge(order.begin(), firstRunEnd, order.end(), byKey);
    else
        std::stable_sort(order.begin(), order.end(), byKey);
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const int index : order)
        sorted.append(texts.at(index));
    texts = std::move(sorted);
}

} // namespace TextOrder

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

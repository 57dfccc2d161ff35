#pragma once

#include <QHash>
#include <QString>

// A text as a hash key, hashed by FNV-1a over its code units: where many short texts are looked
// up (the names of a shopping list's rows, the words of every recipe note), Qt's string hash
// costs several times as much. The hash is no defence against chosen collisions, which the
// user's own lists and notes need not fear.
struct TextKey
{
    QString text;

    bool operator==(const TextKey& other) const { return text == other.text; }
    friend size_t qHash(const TextKey& key, size_t seed = 0) noexcept
    {
        size_t hash = size_t(14695981039346656037ULL) ^ seed;
        for (const QChar c : key.text) {
            hash ^= c.unicode();
            hash *= size_t(1099511628211ULL);
        }
        return hash;
    }
};

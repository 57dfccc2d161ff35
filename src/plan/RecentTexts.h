#pragma once

#include <QString>
#include <array>

// The last few texts made from a key (a text, a number). Rows that have the same unit or the
// same quantity then share one string instead of each holding a copy of their own, which is
// most of what a plan row of 100,000 costs, and the text is not worked out again.
template<typename Key> class RecentTexts
{
public:
    template<typename Make> QString get(const Key& key, Make make)
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_keys[i] == key)
                return m_values[i];
        }
        QString value = make();
        m_keys[m_next] = key;
        m_values[m_next] = value;
        m_next = (m_next + 1) % Size;
        if (m_count < Size)
            ++m_count;
        return value;
    }

private:
    static constexpr int Size = 16;
    std::array<Key, Size> m_keys {};
    std::array<QString, Size> m_values;
    int m_next = 0;
    int m_count = 0;
};

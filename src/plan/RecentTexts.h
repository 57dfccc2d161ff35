#pragma once

#include <QString>
#include <QStringView>
#include <array>

// The last few texts made from a key (a text, a number). Rows that have the same unit or the
// same quantity then share one string instead of each holding a copy of their own, which is
// most of what a plan row of 100,000 costs, and the text is not worked out again. A text key may
// be looked up by a view; it is copied only when it is new.
template<typename Key, typename Value = QString> class RecentTexts
{
public:
    // The value stays valid until the next call.
    template<typename Lookup, typename Make> const Value& get(const Lookup& key, Make make)
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_keys[i] == key)
                return m_values[i];
        }
        const int slot = m_next;
        m_keys[slot] = storedKey(key);
        m_values[slot] = make();
        m_next = (m_next + 1) % Size;
        if (m_count < Size)
            ++m_count;
        return m_values[slot];
    }

private:
    static QString storedKey(QStringView key) { return key.toString(); }
    static double storedKey(double key) { return key; }

    static constexpr int Size = 16;
    std::array<Key, Size> m_keys {};
    std::array<Value, Size> m_values;
    int m_next = 0;
    int m_count = 0;
};

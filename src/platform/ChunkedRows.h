#pragma once

#include <QStringList>
#include <QVector>
#include <vector>

// The rows of a list, kept in chunks of a few hundred rows. Taking rows out of the middle of a
// long list (a planned item's block from a plan of a hundred thousand rows) or putting rows in
// moves the rows of the chunks concerned, not every row after them.
class ChunkedRows
{
public:
    class const_iterator
    {
    public:
        const QStringList& operator*() const { return (*m_chunks)[m_chunk].at(m_index); }
        const QStringList* operator->() const { return &**this; }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const
        {
            return m_chunk == other.m_chunk && m_index == other.m_index;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class ChunkedRows;
        const_iterator(const std::vector<QVector<QStringList>>* chunks, size_t chunk)
            : m_chunks(chunks)
            , m_chunk(chunk)
        {
        }

        const std::vector<QVector<QStringList>>* m_chunks;
        size_t m_chunk;
        qsizetype m_index = 0;
    };

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // row must lie in 0..size()-1, for both.
    const QStringList& at(qsizetype row) const;
    QStringList& operator[](qsizetype row);

    const_iterator begin() const { return const_iterator(&m_chunks, 0); }
    const_iterator end() const { return const_iterator(&m_chunks, m_chunks.size()); }

    void assign(QVector<QStringList> rows);
    // Puts the rows before `row` (size() for the end), which must lie in 0..size().
    void insert(qsizetype row, QVector<QStringList> rows);
    // Takes out `count` rows from `first` on; the range must lie inside the list.
    void remove(qsizetype first, qsizetype count);
    void clear();
    QVector<QStringList> toVector() const;

private:
    qsizetype chunkOf(qsizetype row) const;
    // Cuts a chunk grown past twice the chunk length into chunks of that length.
    void splitIfLong(size_t chunk);
    // The first rows of the chunks from `chunk` on, after chunks changed length or number.
    void renumberFrom(size_t chunk);

    std::vector<QVector<QStringList>> m_chunks; // never an empty one
    std::vector<qsizetype> m_firstRows; // of each chunk
    qsizetype m_size = 0;
};

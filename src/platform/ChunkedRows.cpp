/*
 * Keeps a list's rows as a vector of QVector chunks, with a parallel vector holding each chunk's
 * first row, so finding a row is a binary search and an edit touches only the chunks concerned.
 * insert puts rows into one chunk, splitIfLong cuts that chunk when it has grown too long, and
 * renumberFrom rebuilds the first rows from that chunk on. remove erases every chunk it empties.
 * at and operator[] rely on m_firstRows matching m_chunks, so each change to the chunks has to end
 * in renumberFrom.
 */
#include "platform/ChunkedRows.h"

#include <algorithm>
#include <iterator>

namespace {
// Long enough that walking the chunks costs next to nothing, short enough that moving a
// chunk's rows does too (24 bytes a row).
constexpr qsizetype ChunkLength = 512;

QVector<QStringList> takeSlice(QVector<QStringList>& rows, qsizetype first, qsizetype count)
{
    QVector<QStringList> slice;
    slice.reserve(count);
    std::move(rows.begin() + first, rows.begin() + first + count, std::back_inserter(slice));
    return slice;
}
} // namespace

ChunkedRows::const_iterator& ChunkedRows::const_iterator::operator++()
{
    // When a chunk is used up, the iterator moves to the next chunk's first row. Past the last
    // chunk it equals end(), whose index is 0; this works because no chunk is empty.
    if (++m_index == (*m_chunks)[m_chunk].size()) {
        ++m_chunk;
        m_index = 0;
    }
    return *this;
}

const QStringList& ChunkedRows::at(qsizetype row) const
{
    const qsizetype chunk = chunkOf(row);
    return m_chunks[chunk].at(row - m_firstRows[chunk]);
}

QStringList& ChunkedRows::operator[](qsizetype row)
{
    const qsizetype chunk = chunkOf(row);
    return m_chunks[chunk][row - m_firstRows[chunk]];
}

qsizetype ChunkedRows::chunkOf(qsizetype row) const
{
    // upper_bound finds the first chunk that starts after the row, and the chunk before it holds
    // the row: with first rows {0, 512, 1024}, row 600 gives index 2, minus 1, so chunk 1.
    return std::upper_bound(m_firstRows.begin(), m_firstRows.end(), row) - m_firstRows.begin() - 1;
}

void ChunkedRows::assign(QVector<QStringList> rows)
{
    clear();
    insert(0, std::move(rows));
}

void ChunkedRows::insert(qsizetype row, QVector<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    const qsizetype count = rows.size();
    size_t chunk = 0;
    if (m_chunks.empty()) {
        // The first rows put into an empty list become one chunk, which splitIfLong then cuts if
        // it is too long.
        m_chunks.push_back(std::move(rows));
    } else if (row == m_size) {
        chunk = m_chunks.size() - 1;
        m_chunks[chunk].append(std::move(rows));
    } else {
        chunk = chunkOf(row);
        QVector<QStringList>& target = m_chunks[chunk];
        const qsizetype offset = row - m_firstRows[chunk];
        // Blank rows are inserted first and the new rows moved into them, so the chunk's later
        // rows shift only once.
        target.insert(offset, count, QStringList());
        std::move(rows.begin(), rows.end(), target.begin() + offset);
    }
    m_size += count;
    splitIfLong(chunk);
    renumberFrom(chunk);
}

void ChunkedRows::remove(qsizetype first, qsizetype count)
{
    if (count <= 0)
        return;
    const size_t firstChunk = chunkOf(first);
    size_t chunk = firstChunk;
    qsizetype offset = first - m_firstRows[chunk];
    qsizetype left = count;
    while (left > 0) {
        QVector<QStringList>& rows = m_chunks[chunk];
        const qsizetype taken = std::min(left, rows.size() - offset);
        // This is true only at offset 0 with the whole chunk taken. Erasing it leaves no empty
        // chunk, and the next chunk moves into the same index, so chunk is not advanced.
        if (taken == rows.size()) {
            m_chunks.erase(m_chunks.begin() + chunk);
        } else {
            rows.remove(offset, taken);
            ++chunk;
        }
        left -= taken;
        offset = 0;
    }
    m_size -= count;
    renumberFrom(firstChunk);
}

void ChunkedRows::clear()
{
    m_chunks.clear();
    m_firstRows.clear();
    m_size = 0;
}

QVector<QStringList> ChunkedRows::toVector() const
{
    // A single chunk is returned as it is, with no joining.
    if (m_chunks.size() == 1)
        return m_chunks.front();
    QVector<QStringList> rows;
    rows.reserve(m_size);
    for (const QVector<QStringList>& chunk : m_chunks)
        rows.append(chunk);
    return rows;
}

void ChunkedRows::splitIfLong(size_t chunk)
{
    QVector<QStringList>& rows = m_chunks[chunk];
    // Only a chunk of more than 1,024 rows is cut: 1,300 rows become chunks of 512, 512 and 276.
    // Chunks left short by remove are never merged.
    if (rows.size() <= 2 * ChunkLength)
        return;
    std::vector<QVector<QStringList>> pieces;
    for (qsizetype first = ChunkLength; first < rows.size(); first += ChunkLength)
        pieces.push_back(takeSlice(rows, first, std::min(ChunkLength, rows.size() - first)));
    // The rows from 512 on have already been moved out; resize drops them, and squeeze frees the
    // spare capacity.
    rows.resize(ChunkLength);
    rows.squeeze();
    m_chunks.insert(m_chunks.begin() + chunk + 1, std::make_move_iterator(pieces.begin()),
        std::make_move_iterator(pieces.end()));
}

void ChunkedRows::renumberFrom(size_t chunk)
{
    m_firstRows.resize(m_chunks.size());
    for (size_t index = chunk; index < m_chunks.size(); ++index)
        m_firstRows[index] = index == 0 ? 0 : m_firstRows[index - 1] + m_chunks[index - 1].size();
}

/*
 * Holds copies of the found rows and, in m_sourceRows, the source row each one stands for, at the
 * same positions, so the two lists must change together. showRows replaces both. sourceRowsRemoved
 * and sourceRowsInserted renumber the map, and drop rows that are gone, as the source changes.
 */
#include "catalogue/FoundRowsModel.h"

#include <algorithm>

FoundRowsModel::FoundRowsModel(QObject* parent)
    : CatalogueModel(parent)
{
}

void FoundRowsModel::showRows(const RowTableModel& source, const QVector<int>& sourceRows, Reason reason)
{
    m_sourceRows = sourceRows;
    m_reason = std::move(reason);
    // Sorted input lets rowOf use a binary search; any other order falls back to a linear scan.
    m_inOrder = std::is_sorted(m_sourceRows.cbegin(), m_sourceRows.cend());
    QVector<QStringList> rows;
    rows.reserve(sourceRows.size());
    const QVector<QStringList>& all = source.rows();
    for (const int row : sourceRows)
        rows.append(all.at(row));
    setRows(std::move(rows));
}

int FoundRowsModel::sourceRow(int row) const
{
    return row >= 0 && row < m_sourceRows.size() ? m_sourceRows.at(row) : -1;
}

int FoundRowsModel::rowOf(int sourceRow) const
{
    if (!m_inOrder)
        return int(m_sourceRows.indexOf(sourceRow));
    const auto found = std::lower_bound(m_sourceRows.cbegin(), m_sourceRows.cend(), sourceRow);
    return found != m_sourceRows.cend() && *found == sourceRow ? int(found - m_sourceRows.cbegin()) : -1;
}

void FoundRowsModel::sourceRowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    // Walks from the end, so removing a row does not move those still to visit. For example,
    // removing source rows 3..4 drops those rows and turns 7 into 5.
    for (int row = int(m_sourceRows.size()) - 1; row >= 0; --row) {
        const int source = m_sourceRows.at(row);
        if (source >= first && source <= last) {
            m_sourceRows.remove(row);
            removeRowAt(row);
        } else if (source > last) {
            m_sourceRows[row] = source - count;
        }
    }
}

void FoundRowsModel::sourceRowsInserted(int first, int count)
{
    // Only the numbers shift: no row is added to the found list.
    for (int& source : m_sourceRows) {
        if (source >= first)
            source += count;
    }
}

QVariant FoundRowsModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        if (!index.isValid() || !m_reason)
            return {};
        const QString reason = m_reason(sourceRow(index.row()));
        return reason.isEmpty() ? QVariant() : QVariant(reason);
    }
    return CatalogueModel::data(index, role);
}

/*
 * Keeps rows of text cells for Qt views, each row holding exactly m_columns cells. insertRowAt and
 * setRows pass rows through normalised, and setCell never changes a row's length. Row and cell
 * changes are wrapped in the matching begin/end calls or followed by dataChanged, so attached
 * views follow them. Rows can be dragged only after setRowsMovable(true). moveRowsTo builds a move
 * of scattered rows out of single-row moveRows calls.
 */
#include "platform/RowTableModel.h"

#include <algorithm>

RowTableModel::RowTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_alignment(columns, Qt::AlignLeft | Qt::AlignVCenter)
    , m_editable(columns, false)
{
}

int RowTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal titles that were set are returned; every other section falls back to the
    // base class, which numbers it.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columnTitles.size()
        && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return m_columnTitles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RowTableModel::setColumnTitles(const QStringList& titles)
{
    m_columnTitles = titles;
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_rows.at(index.row()).at(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignment.at(index.column()));
    default:
        return {};
    }
}

bool RowTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_movable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_movable)
        result |= Qt::ItemIsDragEnabled;
    if (m_editable.at(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

Qt::DropActions RowTableModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool RowTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    // Only top-level rows move, and destinationChild counts positions before the move, from 0 to
    // rowCount.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > m_rows.size() || destinationChild < 0 || destinationChild > m_rows.size())
        return false;
    // A destination at either edge of the moved block changes nothing and reports success; one
    // strictly inside the block reports failure.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return destinationChild == sourceRow || destinationChild == sourceRow + count;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild))
        return false;
    const auto first = m_rows.begin() + sourceRow;
    const auto last = first + count;
    // With A B C D E, moving B (row 1) down to 4 rotates rows 1..3 into A C D B E; moving up
    // rotates the block to the front instead.
    if (destinationChild < sourceRow)
        std::rotate(m_rows.begin() + destinationChild, first, last);
    else
        std::rotate(first, last, m_rows.begin() + destinationChild);
    endMoveRows();
    return true;
}

QString RowTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return QString();
    return m_rows.at(row).at(column);
}

void RowTableModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_rows[row][column] = text;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed);
}

QStringList RowTableModel::normalised(QStringList cells) const
{
    // With 3 columns, {"a"} becomes {"a", "", ""}, and {"a", "b", "c", "d"} loses "d".
    while (cells.size() < m_columns)
        cells.append(QString());
    while (cells.size() > m_columns)
        cells.removeLast();
    return cells;
}

void RowTableModel::appendRow(const QStringList& cells)
{
    insertRowAt(static_cast<int>(m_rows.size()), cells);
}

void RowTableModel::insertRowAt(int row, const QStringList& cells)
{
    // An out-of-range row inserts at the nearer end: -5 becomes 0, and any row past the end
    // appends.
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, normalised(cells));
    endInsertRows();
}

void RowTableModel::removeRowAt(int row)
{
    removeRowRange(row, 1);
}

void RowTableModel::removeRowRange(int first, int count)
{
    if (first < 0 || first >= m_rows.size() || count <= 0)
        return;
    // A range past the end is shortened: with 10 rows, first 8 and count 5 remove rows 8 and 9.
    count = std::min(count, static_cast<int>(m_rows.size()) - first);
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows.remove(first, count);
    endRemoveRows();
}

void RowTableModel::clear()
{
    setRows({});
}

void RowTableModel::setRows(QVector<QStringList> rows)
{
    beginResetModel();
    for (QStringList& cells : rows) {
        // Only rows of the wrong length go through normalised, and the whole list is replaced in
        // one reset.
        if (cells.size() != m_columns)
            cells = normalised(std::move(cells));
    }
    m_rows = std::move(rows);
    endResetModel();
}

QStringList RowTableModel::columnTexts(int column) const
{
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const QStringList& cells : m_rows)
        texts.append(cells.value(column));
    return texts;
}

void RowTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // There is no bounds check here, so column must lie between 0 and columns - 1.
    m_alignment[column] = alignment;
}

void RowTableModel::setColumnEditable(int column, bool editable)
{
    m_editable[column] = editable;
}

void RowTableModel::setRowsMovable(bool movable)
{
    m_movable = movable;
}

void RowTableModel::moveRowsTo(QList<int> rows, int destination)
{
    // Sorting and dropping duplicates means each row is moved once, in list order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Rows above the destination move one by one to just above it; rows below it are put
    // after the ones already moved, so the moved rows keep their order.
    int target = destination;
    int shifted = 0;
    for (const int row : rows) {
        if (row < destination) {
            // Subtracting shifted accounts for each earlier move having taken a row from above,
            // which leaves later rows one higher. With A B C D E, rows {0, 1} moved to 3 first
            // give B C A D E, then moving B from 0 gives C A B D E.
            moveRows(QModelIndex(), row - shifted, 1, QModelIndex(), target);
            ++shifted;
        }
    }
    int insertAt = target;
    for (const int row : rows) {
        if (row >= destination) {
            // Rows below the destination keep their index, because earlier moves only shifted rows
            // above them. With rows {1, 3} and destination 2, B stays in place and D moves to 2,
            // giving A B D C E.
            moveRows(QModelIndex(), row, 1, QModelIndex(), insertAt);
            ++insertAt;
        }
    }
}

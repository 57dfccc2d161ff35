/*
 * A three-column row table that remembers its heading rows as persistent indexes, so they stay on
 * their rows as rows move, and that holds notes keyed by folded name and unit, shown as tooltips
 * and appended as a fourth cell for printing. Heading rows are bold and have only the enabled
 * flag, so they can be neither selected nor dragged.
 */
#include "plan/ShoppingListModel.h"

#include "storage/TextOrder.h"

#include <QFont>

ShoppingListModel::ShoppingListModel(QObject* parent)
    : RowTableModel(3, parent)
{
}

void ShoppingListModel::setRowsWithHeadings(QVector<QStringList> rows, const QSet<int>& headingRows)
{
    m_headings.clear();
    setRows(std::move(rows));
    // The indexes are made after setRows, so they point into the new rows.
    for (const int row : headingRows)
        m_headings.append(QPersistentModelIndex(index(row, 0)));
}

QSet<int> ShoppingListModel::headingRows() const
{
    QSet<int> rows;
    for (const QPersistentModelIndex& heading : m_headings) {
        // A heading whose row was removed is no longer valid and is skipped.
        if (heading.isValid())
            rows.insert(heading.row());
    }
    return rows;
}

void ShoppingListModel::setNotes(QHash<QString, QString> notes)
{
    m_notes = std::move(notes);
}

// E.g. name "Milk" and unit "L" give their folded forms joined by one TAB.
QString ShoppingListModel::noteKey(const QString& name, const QString& unit)
{
    // No TAB in either: they are fields of an item file's line.
    return TextOrder::foldedKey(name) + QLatin1Char('\t') + TextOrder::foldedKey(unit);
}

QString ShoppingListModel::note(int row) const
{
    if (m_notes.isEmpty() || row < 0 || row >= rowCount())
        return QString();
    const QStringList& cells = rows().at(row);
    // Cells 0 and 2 form the same pair the notes were keyed by, so the quantity in between plays
    // no part.
    return m_notes.value(noteKey(cells.at(0), cells.at(2)));
}

QVector<QStringList> ShoppingListModel::rowsWithNotes() const
{
    QVector<QStringList> result = rows();
    if (m_notes.isEmpty())
        return result;
    for (int row = 0; row < result.size(); ++row) {
        const QString text = note(row);
        if (!text.isEmpty())
            result[row].append(text);
    }
    return result;
}

QVariant ShoppingListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        const QString text = note(index.row());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    // isHeadingRow builds a new set on every call, so the empty check first spares that work for
    // lists without headings.
    if (role == Qt::FontRole && !m_headings.isEmpty() && isHeadingRow(index.row())) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return RowTableModel::data(index, role);
}

Qt::ItemFlags ShoppingListModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && !m_headings.isEmpty() && isHeadingRow(index.row()))
        return Qt::ItemIsEnabled;
    return RowTableModel::flags(index);
}

#include "plan/ShoppingListModel.h"

#include <QFont>

ShoppingListModel::ShoppingListModel(QObject* parent)
    : RowTableModel(3, parent)
{
}

void ShoppingListModel::setRowsWithHeadings(QVector<QStringList> rows, const QSet<int>& headingRows)
{
    m_headings.clear();
    setRows(std::move(rows));
    for (const int row : headingRows)
        m_headings.append(QPersistentModelIndex(index(row, 0)));
}

QSet<int> ShoppingListModel::headingRows() const
{
    QSet<int> rows;
    for (const QPersistentModelIndex& heading : m_headings) {
        if (heading.isValid())
            rows.insert(heading.row());
    }
    return rows;
}

QVariant ShoppingListModel::data(const QModelIndex& index, int role) const
{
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

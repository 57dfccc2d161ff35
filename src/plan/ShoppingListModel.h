#pragma once

#include "platform/RowTableModel.h"

#include <QPersistentModelIndex>
#include <QSet>

// The rows of the shopping list, with the heading rows that part it ("New to this shop",
// "Check at home"): shown bold, neither selected nor dragged, and followed through every move.
class ShoppingListModel : public RowTableModel
{
    Q_OBJECT

public:
    explicit ShoppingListModel(QObject* parent = nullptr);

    // Replaces the rows; the given ones are headings.
    void setRowsWithHeadings(QVector<QStringList> rows, const QSet<int>& headingRows);
    QSet<int> headingRows() const;
    bool isHeadingRow(int row) const { return headingRows().contains(row); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QPersistentModelIndex> m_headings;
};

/*
 * Shows each entry shortened, while every other role keeps the whole text.
 */
#include "platform/PopUpEntries.h"

#include "platform/ShownText.h"

QVariant PopUpEntries::data(const QModelIndex& index, int role) const
{
    // Only the display role is cut to ShownText's bound.
    if (role == Qt::DisplayRole && index.isValid())
        return ShownText::bounded(QStringListModel::data(index, Qt::EditRole).toString());
    return QStringListModel::data(index, role);
}

QString PopUpEntries::entry(int row) const
{
    return QStringListModel::data(index(row), Qt::EditRole).toString();
}

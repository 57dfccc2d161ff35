#include "catalogue/CatalogueModel.h"

#include "catalogue/CatalogueRows.h"

#include <QBrush>
#include <QColor>
#include <QFont>

CatalogueModel::CatalogueModel(QObject* parent)
    : RowTableModel(1, parent)
{
}

bool CatalogueModel::isCategoryRow(const QString& text)
{
    return CatalogueRows::isCategoryRow(text);
}

QString CatalogueModel::categoryRow(const QString& name)
{
    return CatalogueRows::categoryRow(name);
}

QString CatalogueModel::categoryName(const QString& row)
{
    return CatalogueRows::categoryName(row);
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid()
        && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
        const bool category = isCategoryRow(cell(index.row(), 0));
        if (role == Qt::BackgroundRole)
            return QBrush(category ? QColor(255, 128, 0) : QColor(255, 255, 255));
        // The fills are fixed, so the text colour is too: a dark theme's light text would
        // vanish on them.
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(0, 0, 0));
        QFont font;
        font.setBold(category);
        return font;
    }
    if (index.isValid() && role == Qt::DisplayRole) {
        // Laying out a very long row (a damaged file) would stall every repaint: the list shows
        // the start of it, far more than fits, and the row itself keeps all of it.
        const QString text = cell(index.row(), 0);
        if (text.size() > ShownLength)
            return text.left(ShownLength);
    }
    return RowTableModel::data(index, role);
}

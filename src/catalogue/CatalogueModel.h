#pragma once

#include "platform/RowTableModel.h"

// The catalogue's rows: category rows ("* " + name) are painted orange and bold, menu-item
// rows white and regular, both in black text whatever the theme.
class CatalogueModel : public RowTableModel
{
    Q_OBJECT

public:
    explicit CatalogueModel(QObject* parent = nullptr);

    static bool isCategoryRow(const QString& text);
    // The row of a category name, and the name of a category row.
    static QString categoryRow(const QString& name);
    static QString categoryName(const QString& row);

    // The most of a row's text that the list shows.
    static constexpr int ShownLength = 1000;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

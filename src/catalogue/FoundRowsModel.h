#pragma once

#include "catalogue/CatalogueModel.h"

#include <QVector>
#include <functional>

// The rows of the catalogue that a find shows, painted as the catalogue paints them, each with
// the row of the whole catalogue it stands for and the reason it is shown as its tooltip.
class FoundRowsModel : public CatalogueModel
{
    Q_OBJECT

public:
    // Why the catalogue's row is shown; empty for no tooltip.
    using Reason = std::function<QString(int sourceRow)>;

    explicit FoundRowsModel(QObject* parent = nullptr);

    // Shows the source's rows given, in the order given.
    void showRows(const RowTableModel& source, const QVector<int>& sourceRows, Reason reason);
    const QVector<int>& sourceRows() const { return m_sourceRows; }
    int sourceRow(int row) const;
    // The row that shows the source's row, -1 when it is not shown.
    int rowOf(int sourceRow) const;

    // The source's rows first..last are gone: their rows go too, the others keep their selection.
    void sourceRowsRemoved(int first, int last);
    // `count` rows came into the source at `first`: the rows below it are numbered on.
    void sourceRowsInserted(int first, int count);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QVector<int> m_sourceRows;
    Reason m_reason;
    bool m_inOrder = true; // the rows in the source's order: looked up by halves
};

#include "platform/RowTableView.h"

#include "platform/RowTableModel.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

RowTableView::RowTableView(QWidget* parent)
    : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setTabKeyNavigation(false);
}

void RowTableView::setRowModel(RowTableModel* model)
{
    m_model = model;
    setModel(model);
    applyColumnWidths();
}

void RowTableView::setColumnPercents(const QVector<int>& percents)
{
    m_percents = percents;
    applyColumnWidths();
}

void RowTableView::setRowsMovable(bool movable)
{
    if (m_model)
        m_model->setRowsMovable(movable);
    setDragEnabled(movable);
    setAcceptDrops(movable);
    setDropIndicatorShown(movable);
    setDragDropOverwriteMode(false);
    setDragDropMode(movable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

int RowTableView::selectedRow() const
{
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> RowTableView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    const QModelIndexList indexes = selectionModel()->selectedRows();
    rows.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool RowTableView::isRowSelected(int row) const
{
    return selectionModel() && m_model && selectionModel()->isRowSelected(row, QModelIndex());
}

void RowTableView::selectOnly(int row)
{
    clearSelection();
    if (m_model && row >= 0 && row < m_model->rowCount())
        selectionModel()->select(
            m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RowTableView::moveSelectedRowsTo(int destination)
{
    if (!m_model)
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    m_model->moveRowsTo(rows, destination);
}

void RowTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void RowTableView::dropEvent(QDropEvent* event)
{
    if (event->source() != this || !m_model) {
        QTableView::dropEvent(event);
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    int destination = m_model->rowCount();
    if (target.isValid()) {
        const QRect rect = visualRect(target);
        destination = target.row();
        if (event->position().y() > rect.center().y())
            ++destination;
    }
    moveSelectedRowsTo(destination);
    // The rows are moved already: a copy action keeps the view from removing the originals.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

void RowTableView::applyColumnWidths()
{
    if (!m_model || m_percents.isEmpty())
        return;
    const int width = viewport()->width();
    int used = 0;
    const int last = static_cast<int>(m_percents.size()) - 1;
    for (int column = 0; column <= last && column < m_model->columnCount(); ++column) {
        int w = width * m_percents.at(column) / 100;
        if (column == last || m_percents.mid(column + 1).count(0) == m_percents.size() - column - 1)
            w = m_percents.at(column) == 0 ? 0 : width - used;
        setColumnWidth(column, w);
        used += w;
    }
}

#pragma once

#include <QTableView>
#include <QVector>

class RowTableModel;

// A list of rows of text cells: no headings, fixed row height, column widths given in per
// cent of the list's width, rows optionally reordered by dragging.
class RowTableView : public QTableView
{
    Q_OBJECT

public:
    explicit RowTableView(QWidget* parent = nullptr);

    void setRowModel(RowTableModel* model);
    RowTableModel* rowModel() const { return m_model; }

    void setColumnPercents(const QVector<int>& percents);
    // Columns whose values are never cut short (numbers): each is widened to its widest value,
    // the room taken from the first column. A cell cut short elsewhere shows whole in its tooltip.
    void setWholeColumns(const QVector<int>& columns);
    // Whether the cell's text is wider than the room its column gives it.
    bool isCutShort(const QModelIndex& index) const;
    void setRowsMovable(bool movable);

    // The first selected row, or -1 when none is selected.
    int selectedRow() const;
    QList<int> selectedRows() const;
    bool isRowSelected(int row) const;
    void selectOnly(int row);

    // Moves the selected rows so that they stand where `destination` stands, as a drop does.
    void moveSelectedRowsTo(int destination);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void applyColumnWidths();
    int textRoom(const QModelIndex& index, const QString& text) const;
    int cellPadding() const;

    RowTableModel* m_model = nullptr;
    QVector<int> m_percents;
    QVector<int> m_wholeColumns;
};

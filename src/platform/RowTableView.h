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

private:
    void applyColumnWidths();

    RowTableModel* m_model = nullptr;
    QVector<int> m_percents;
};

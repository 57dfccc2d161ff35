#pragma once

#include <QHash>
#include <QTableView>
#include <QVector>

class RowTableModel;

// A list of rows of text cells: no headings, fixed row height, column widths given in per
// cent of the list's width, rows optionally reordered by dragging. Grid lines, when shown, are
// the table view's, drawn as filled rows and columns of pixels: the raster engine draws a
// table view's own grid pen a pixel at a time.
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
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the widest text of a whole column needs, and how many rows need that much.
    struct WholeColumn
    {
        int column = 0;
        int widest = 0;
        int widestRows = 0;
    };

    void applyColumnWidths();
    // Every row of the whole columns measured afresh.
    void measureWholeColumns();
    // Rows first..last counted in (+1) or out (-1) of the whole columns' widest; false when
    // the rows taken out were the last at the widest, so that all must be measured again.
    bool countRows(int first, int last, int sign);
    // The room row needs in column, with the cell padding given.
    int rowRoom(int row, int column, int padding);
    int textRoom(const QModelIndex& index, const QString& text) const;
    int cellPadding() const;
    void chooseGridDrawing();
    void paintGridLines(const QRegion& region);

    RowTableModel* m_model = nullptr;
    QVector<int> m_percents;
    QVector<WholeColumn> m_wholeColumns;
    // A long list repeats its values (quantities, units) many times: each text in the view's
    // font is measured once.
    QHash<QString, int> m_advances;
    bool m_measureAfterRemoval = false;
};

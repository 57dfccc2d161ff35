#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// Rows of text cells, the data behind every list of Vorello's windows.
class RowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RowTableModel(int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
        const QModelIndex& destinationParent, int destinationChild) override;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QStringList rowCells(int row) const { return m_rows.at(row); }
    void appendRow(const QStringList& cells);
    void insertRowAt(int row, const QStringList& cells);
    void removeRowAt(int row);
    // Removes `count` rows from `first` on (fewer at the end of the list) as one change.
    void removeRowRange(int first, int count);
    void clear();
    void setRows(QVector<QStringList> rows);
    const QVector<QStringList>& rows() const { return m_rows; }
    QStringList columnTexts(int column) const;

    // What the columns are called where a list has a heading of its own beside it: screen
    // readers announce a cell's column by this.
    void setColumnTitles(const QStringList& titles);
    bool hasColumnTitles() const { return !m_columnTitles.isEmpty(); }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnEditable(int column, bool editable);
    void setRowsMovable(bool movable);

    // Moves the given rows, keeping their order, so that they stand together where the row
    // `destination` of the current list stands (rowCount() for the end).
    void moveRowsTo(QList<int> rows, int destination);

private:
    QStringList normalised(QStringList cells) const;

    int m_columns;
    QVector<QStringList> m_rows;
    QStringList m_columnTitles;
    QVector<Qt::Alignment> m_alignment;
    QVector<bool> m_editable;
    bool m_movable = false;
};

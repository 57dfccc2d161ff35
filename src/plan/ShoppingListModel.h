#pragma once

#include "platform/RowTableModel.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>

// The rows of the shopping list, with the heading rows that part it ("New to this shop",
// "Check at home"): shown bold, neither selected nor dragged, and followed through every move.
// Rows made by "Combine Units" carry a note of what they were made of, their tooltip.
class ShoppingListModel : public RowTableModel
{
    Q_OBJECT

public:
    explicit ShoppingListModel(QObject* parent = nullptr);

    // Replaces the rows; the given ones are headings.
    void setRowsWithHeadings(QVector<QStringList> rows, const QSet<int>& headingRows);
    QSet<int> headingRows() const;
    bool isHeadingRow(int row) const { return headingRows().contains(row); }

    // The notes by noteKey of name and unit: the list holds each name and unit once, so a note
    // finds its row wherever the row is moved.
    void setNotes(QHash<QString, QString> notes);
    static QString noteKey(const QString& name, const QString& unit);
    QString note(int row) const;
    bool hasNotes() const { return !m_notes.isEmpty(); }
    // The rows with each note as a fourth cell, as ListPrinter prints them.
    QVector<QStringList> rowsWithNotes() const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QPersistentModelIndex> m_headings;
    QHash<QString, QString> m_notes;
};

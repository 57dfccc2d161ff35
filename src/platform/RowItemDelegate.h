#pragma once

#include <QStyledItemDelegate>

class QTextLayout;

// Draws a list cell as the style's own item delegate does, laying its text out once. For a cell
// of one line of plain text that fits, under a style that draws items the common way (Fusion,
// Windows), the style would lay the text out three times: to measure it, to see whether it
// must be cut short, and to draw it. Every other cell is left to the style.
class RowItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Whether the style draws items the common way and this cell is one the short way covers.
    static bool isPlainCell(const QStyleOptionViewItem& option);
    // Lays the text out as the style does; false when it takes more than one line or is cut short.
    static bool layOutOneLine(
        QTextLayout& layout, const QStyleOptionViewItem& option, const QRect& textRect, QPointF* position);
};

#pragma once

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <optional>

// Draws a list cell as the style's own item delegate does, laying its text out once. For a cell
// of one line of plain text that fits, under a style that draws items the common way (Fusion,
// Windows), the style would lay the text out three times: to measure it, to see whether it
// must be cut short, and to draw it. Every other cell is left to the style.
// Laid-out texts are kept for the next paints: a long list shows the same texts again and again
// (quantities, units, the rows a scroll or a deletion brings back into view), and laying a text
// out, which shapes it, costs more than drawing it.
class RowItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // A cell shows at most the start of its text (ShownText), when painted and when measured.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // What is kept of a text laid out for a cell's text area. `fits` is false when the text
    // takes more than one line or is cut short, and the style draws the cell. A text seen again
    // keeps its glyphs, placed where they stand in the area: most texts of a long list are drawn
    // once, and keeping their glyphs would cost more than it saves.
    struct LaidOutText
    {
        bool fits = false;
        QList<QGlyphRun> glyphs;
    };
    struct LayoutKey
    {
        QString text;
        QFont font;
        QSize area;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction;

        bool operator==(const LayoutKey& other) const
        {
            return text == other.text && area == other.area && alignment == other.alignment
                && direction == other.direction && font == other.font;
        }
        friend size_t qHash(const LayoutKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.area.width(), key.area.height(), key.alignment.toInt(),
                key.direction, key.font);
        }
    };

    // The kept text of the cell; when it has no glyphs yet, `layout` is the text laid out and
    // `offset` where it stands in the text area.
    const LaidOutText& laidOut(const QStyleOptionViewItem& option, const QRect& textRect,
        std::optional<QTextLayout>& layout, QPointF* offset) const;

    // Whether the style draws items the common way and this cell is one the short way covers.
    static bool isPlainCell(const QStyleOptionViewItem& option);
    // Lays the text out as the style does; false when it takes more than one line or is cut short.
    static bool layOutOneLine(
        QTextLayout& layout, const QStyleOptionViewItem& option, const QRect& textRect, QPointF* position);

    // Enough for the texts of several screens of a list; a text costs a few hundred bytes.
    mutable QCache<LayoutKey, LaidOutText> m_laidOut { 2000 };
};

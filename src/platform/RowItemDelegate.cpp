/*
 * Paints list cells of one plain line itself and hands every other cell to QStyledItemDelegate.
 * paint fills a copy of the option and checks isPlainCell. It then asks laidOut for the text,
 * keyed by text, font, area size, alignment and direction. The first sight of a text only records
 * whether it fits. A second sight lays the text out again and keeps its glyph runs, already moved
 * to their place in the area.
 */
#include "platform/RowItemDelegate.h"

#include "platform/DrawingStyle.h"
#include "platform/ShownText.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

bool RowItemDelegate::isPlainCell(const QStyleOptionViewItem& option)
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QString name = drawingStyle(style)->name();
    // Cells under any other style are drawn by the style.
    if (name != QLatin1String("fusion") && name != QLatin1String("windows"))
        return false;
    const auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
        | QStyleOptionViewItem::WrapText;
    // Check boxes, icons, wrapping, an open editor, a selection that skips the decoration, or a
    // text with line breaks all send the cell to the style.
    return !(option.features & extras) && !(option.state & QStyle::State_Editing)
        && option.showDecorationSelected && !option.text.contains(QChar::LineSeparator)
        && !option.text.contains(QLatin1Char('\n'));
}

bool RowItemDelegate::layOutOneLine(
    QTextLayout& layout, const QStyleOptionViewItem& option, const QRect& textRect, QPointF* position)
{
    QTextOption textOption;
    // With ManualWrap the first line takes the whole text unless the text holds a line break, so a
    // second valid line means the text is not one line.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    // Text wider or taller than the area would be cut short by the style, so it is not drawn here.
    if (!oneLine || line.naturalTextWidth() > textRect.width() || line.height() > textRect.height())
        return false;
    const QRect laidOut = QStyle::alignedRect(
        Qt::LayoutDirectionAuto, option.displayAlignment, layout.boundingRect().size().toSize(), textRect);
    *position = QPointF(textRect.x(), laidOut.top());
    return true;
}

const RowItemDelegate::LaidOutText& RowItemDelegate::laidOut(const QStyleOptionViewItem& option,
    const QRect& textRect, std::optional<QTextLayout>& layout, QPointF* offset) const
{
    LayoutKey key { option.text, option.font, textRect.size(), option.displayAlignment, option.direction };
    LaidOutText* kept = m_laidOut.object(key);
    // An entry that does not fit, or already has glyphs, is used as it stands, and layout stays
    // empty.
    if (kept && (!kept->glyphs.isEmpty() || !kept->fits))
        return *kept;
    layout.emplace(option.text, option.font);
    const bool fits = layOutOneLine(*layout, option, QRect(QPoint(0, 0), textRect.size()), offset);
    // On first sight only the fit is kept, and the caller draws from layout at offset.
    if (!kept) {
        kept = new LaidOutText;
        kept->fits = fits;
        m_laidOut.insert(key, kept);
        return *kept;
    }
    // On second sight the glyph positions are shifted by offset, so the runs can be drawn straight
    // at the area's top left.
    kept->glyphs = layout->glyphRuns();
    for (QGlyphRun& run : kept->glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position += *offset;
        run.setPositions(positions);
    }
    return *kept;
}

void RowItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText::bounded(option->text);
}

void RowItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!isPlainCell(cell)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text takes the whole cell, less the style's margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    std::optional<QTextLayout> layout;
    QPointF offset;
    // An empty text has no layout, so only the panel and the focus frame are drawn.
    const LaidOutText* text = cell.text.isEmpty() ? nullptr : &laidOut(cell, textRect, layout, &offset);
    if (text && !text->fits) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    // An enabled cell in a window that is not active is drawn with the Inactive colours.
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (text) {
        painter->setPen(cell.palette.color(
            group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Glyphs are empty only when laidOut has just filled layout, so layout is set whenever
        // this else branch runs.
        if (!text->glyphs.isEmpty()) {
            for (const QGlyphRun& run : text->glyphs)
                painter->drawGlyphRun(textRect.topLeft(), run);
        } else {
            layout->draw(painter, textRect.topLeft() + offset);
        }
    }
    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(cell);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        // The focus frame's background uses Normal or Disabled only, never Inactive.
        const QPalette::ColorGroup focusGroup
            = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = cell.palette.color(
            focusGroup, cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

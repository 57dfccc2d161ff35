#include "platform/RowTableView.h"

#include "platform/BandedScrollBar.h"
#include "platform/RowItemDelegate.h"
#include "platform/RowTableModel.h"
#include "platform/ShownText.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <utility>

RowTableView::RowTableView(QWidget* parent)
    : QTableView(parent)
{
    setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, this));
    setItemDelegate(new RowItemDelegate(this));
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
    chooseGridDrawing();
}

void RowTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // The heading row is hidden; screen readers still announce a column by its title, which
    // for a list of one column is the list's own name rather than "1".
    if (m_model && m_model->columnCount() == 1 && !m_model->hasColumnTitles() && !accessibleName().isEmpty())
        m_model->setColumnTitles({ accessibleName() });
}

void RowTableView::setRowModel(RowTableModel* model)
{
    // A list may show another model for a while (the catalogue narrowed by a find): nothing of
    // the old one's is left behind, neither the watch on its rows nor its selection.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    QItemSelectionModel* oldSelection = selectionModel();
    m_model = model;
    setModel(model);
    if (oldSelection && oldSelection != selectionModel())
        oldSelection->deleteLater();
    // Whole columns follow their values; nothing is done while the rows stay as they are.
    // Rows added or taken out are counted in or out by themselves, so that deleting a block
    // from a long plan does not measure the whole list again.
    const auto remeasure = [this] {
        if (m_wholeColumns.isEmpty())
            return;
        measureWholeColumns();
        applyColumnWidths();
    };
    connect(model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(model, &QAbstractItemModel::dataChanged, this, remeasure);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_wholeColumns.isEmpty())
            return;
        countRows(first, last, +1);
        applyColumnWidths();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) {
            if (!m_wholeColumns.isEmpty() && !countRows(first, last, -1))
                m_measureAfterRemoval = true;
        });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_wholeColumns.isEmpty())
            return;
        if (std::exchange(m_measureAfterRemoval, false))
            measureWholeColumns();
        applyColumnWidths();
    });
    measureWholeColumns();
    applyColumnWidths();
}

void RowTableView::setWholeColumns(const QVector<int>& columns)
{
    m_wholeColumns.clear();
    for (const int column : columns)
        m_wholeColumns.append({ column, 0, 0 });
    measureWholeColumns();
    applyColumnWidths();
}

void RowTableView::measureWholeColumns()
{
    m_advances.clear(); // the font may have changed since
    for (WholeColumn& whole : m_wholeColumns)
        whole = { whole.column, 0, 0 };
    if (m_model && m_model->rowCount() > 0)
        countRows(0, m_model->rowCount() - 1, +1);
}

bool RowTableView::countRows(int first, int last, int sign)
{
    bool stillKnown = true;
    const int padding = cellPadding();
    for (WholeColumn& whole : m_wholeColumns) {
        if (!m_model || whole.column <= 0 || whole.column >= m_model->columnCount())
            continue;
        for (int row = first; row <= last; ++row) {
            const int room = rowRoom(row, whole.column, padding);
            if (sign > 0 && room > whole.widest)
                whole = { whole.column, room, 1 };
            else if (room == whole.widest)
                whole.widestRows += sign;
        }
        if (whole.widestRows <= 0 && whole.widest > 0)
            stillKnown = false;
    }
    return stillKnown;
}

int RowTableView::rowRoom(int row, int column, int padding)
{
    const QString text = m_model->cell(row, column);
    const QModelIndex index = m_model->index(row, column);
    if (index.data(Qt::FontRole).isValid())
        return textRoom(index, text);
    auto advance = m_advances.constFind(text);
    if (advance == m_advances.constEnd())
        advance = m_advances.insert(text, QFontMetrics(font()).horizontalAdvance(text));
    return advance.value() + padding;
}

int RowTableView::textRoom(const QModelIndex& index, const QString& text) const
{
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : this->font());
    return metrics.horizontalAdvance(text) + cellPadding();
}

int RowTableView::cellPadding() const
{
    // A cell leaves this much room on either side of its text, and the grid takes a pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margin + (showGrid() ? 1 : 0);
}

bool RowTableView::isCutShort(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    return textRoom(index, ShownText::bounded(index.data().toString())) > columnWidth(index.column());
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

void RowTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        chooseGridDrawing();
    // Texts measured in the old font are measured again.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        && !m_wholeColumns.isEmpty()) {
        measureWholeColumns();
        applyColumnWidths();
    }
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

bool RowTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // A cell cut short shows whole; a row's own tooltip (why a find shows it) follows.
        QStringList tip;
        if (isCutShort(index))
            tip.append(ShownText::bounded(index.data().toString()));
        const QString own = index.data(Qt::ToolTipRole).toString();
        if (!own.isEmpty())
            tip.append(own);
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip.join(QLatin1Char('\n')), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void RowTableView::paintEvent(QPaintEvent* event)
{
    // The cells leave the grid's pixels alone, so the grid may go first; whatever the table view
    // draws over the cells (the drop indicator) stays on top.
    if (showGrid() && gridStyle() == Qt::NoPen)
        paintGridLines(event->region());
    QTableView::paintEvent(event);
}

void RowTableView::chooseGridDrawing()
{
    // A style that draws the outer lines of a table without headings (macOS) draws them over
    // the cells' edges, and only where a repainted area begins: such a grid is left to the table
    // view. The grid otherwise keeps its room between the cells, and paintGridLines draws it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const bool outerLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    setGridStyle(outerLines ? Qt::SolidLine : Qt::NoPen);
}

void RowTableView::paintGridLines(const QRegion& region)
{
    // Line for line where the table view draws its grid: for each rectangle of the region, the
    // bottom line of every row and the right line (left, right to left) of every column in it.
    if (!m_model || m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    // The last pixel row of the rows, and how far the columns reach.
    const int bottom = verticalHeader()->length() - verticalHeader()->offset() - 1;
    const int reach = horizontalHeader()->length() - horizontalHeader()->offset();

    QPainter painter(viewport());
    const auto across
        = [&](int y, const QRect& area) { painter.fillRect(QRect(area.left(), y, area.width(), 1), color); };
    const auto down
        = [&](int x, const QRect& area) { painter.fillRect(QRect(x, area.top(), 1, area.height()), color); };
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), bottom));
        if (rightToLeft)
            area.setLeft(qMax(area.left(), viewport()->width() - reach));
        else
            area.setRight(qMin(area.right(), reach - 1));
        if (!area.isValid())
            continue;
        int left = columnAt(area.left());
        int right = columnAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left < 0)
            left = 0;
        if (right < 0)
            right = m_model->columnCount() - 1;
        const int top = rowAt(area.top());
        int last = rowAt(area.bottom());
        if (last < 0)
            last = m_model->rowCount() - 1;
        if (top < 0 || top > last)
            continue;
        for (int row = top; row <= last; ++row) {
            if (!isRowHidden(row))
                across(rowViewportPosition(row) + rowHeight(row) - 1, area);
        }
        for (int column = left; column <= right; ++column) {
            if (isColumnHidden(column))
                continue;
            const int position = columnViewportPosition(column);
            down(rightToLeft ? position : position + columnWidth(column) - 1, area);
        }
    }
}

void RowTableView::applyColumnWidths()
{
    if (!m_model || m_percents.isEmpty())
        return;
    const int width = viewport()->width();
    const int columns = qMin(static_cast<int>(m_percents.size()), m_model->columnCount());
    QVector<int> widths(columns, 0);
    int used = 0;
    const int last = static_cast<int>(m_percents.size()) - 1;
    for (int column = 0; column < columns; ++column) {
        int w = width * m_percents.at(column) / 100;
        if (column == last || m_percents.mid(column + 1).count(0) == m_percents.size() - column - 1)
            w = m_percents.at(column) == 0 ? 0 : width - used;
        widths[column] = w;
        used += w;
    }
    for (const WholeColumn& whole : std::as_const(m_wholeColumns)) {
        if (whole.column <= 0 || whole.column >= columns)
            continue;
        const int extra = qMin(whole.widest - widths.at(whole.column), widths.at(0));
        if (extra > 0) {
            widths[whole.column] += extra;
            widths[0] -= extra;
        }
    }
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, widths.at(column));
}

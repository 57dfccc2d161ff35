/*
 * Lays one label per heading word over the columns of a list view and keeps the labels lined up
 * with those columns. The constructor makes the labels, the first left-aligned and the rest
 * centred, and sets the widget's height to one label's height. placeWords then sets each label
 * from its column's position and width. It runs on every resize and show of this widget, and
 * whenever a section of the list's horizontal header is resized.
 */
#include "plan/ColumnHeading.h"

#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>

ColumnHeading::ColumnHeading(RowTableView* list, const QStringList& words, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
{
    for (const QString& word : words) {
        auto* label = new QLabel(word, this);
        label->setAlignment((m_words.isEmpty() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        m_words.append(label);
    }
    // With no words the widget takes no height at all.
    setFixedHeight(m_words.isEmpty() ? 0 : m_words.first()->sizeHint().height());
    // The list's own heading row is hidden, but screen readers name a cell's column by it.
    if (m_list->rowModel())
        m_list->rowModel()->setColumnTitles(words);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnHeading::placeWords);
}

void ColumnHeading::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeWords();
}

void ColumnHeading::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeWords();
}

void ColumnHeading::placeWords()
{
    // The same room a cell leaves before its text.
    const int textMargin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    // The offset from this widget to the list's viewport, both mapped into the window, so the
    // column positions become x values inside this widget.
    const int listStart = m_list->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    for (int column = 0; column < m_words.size(); ++column) {
        const int start = listStart + m_list->columnViewportPosition(column);
        const int width = m_list->columnWidth(column);
        // Only the left-aligned first label gets the cell's text margin. The centred labels span
        // their whole column.
        const int margin = column == 0 ? textMargin : 0;
        m_words.at(column)->setGeometry(start + margin, 0, qMax(0, width - margin), height());
    }
}

#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class RowTableView;

// The words that head the columns of a list without a heading row of its own: each word stands
// over its column, the first at the start of the column like the cells below it, the others
// centred, and they follow the columns when these change width.
class ColumnHeading : public QWidget
{
    Q_OBJECT

public:
    ColumnHeading(RowTableView* list, const QStringList& words, QWidget* parent);

    const QVector<QLabel*>& words() const { return m_words; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeWords();

    RowTableView* m_list;
    QVector<QLabel*> m_words;
};

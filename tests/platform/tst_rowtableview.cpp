#include "ScreenPixels.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QtTest>

// The list's grid lines are the table view's own, pixel for pixel: the view draws them itself
// only because the raster engine draws the table view's grid pen a pixel at a time.
class TestRowTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridIsThatOfTheTableView_data();
    void gridIsThatOfTheTableView();
};

namespace {

// A style that draws a table's outer top and left lines when it has no headings.
class OuterLinesStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_AlwaysDrawLeftTopGridLines)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A table view of `model` set up as RowTableView sets itself up, with the grid the table view
// draws.
void likeTheRowTableView(QTableView& plain, const RowTableView& ours)
{
    plain.horizontalHeader()->hide();
    plain.verticalHeader()->hide();
    plain.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    plain.verticalHeader()->setDefaultSectionSize(ours.verticalHeader()->defaultSectionSize());
    plain.horizontalHeader()->setMinimumSectionSize(0);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setWordWrap(false);
    plain.setSelectionBehavior(QAbstractItemView::SelectRows);
    plain.setSelectionMode(QAbstractItemView::ExtendedSelection);
    plain.setShowGrid(ours.showGrid());
    plain.setLayoutDirection(ours.layoutDirection());
    plain.resize(ours.size());
    for (int column = 0; column < ours.model()->columnCount(); ++column)
        plain.setColumnWidth(column, ours.columnWidth(column));
}

} // namespace

void TestRowTableView::gridIsThatOfTheTableView_data()
{
    QTest::addColumn<QVector<int>>("percents");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrollTo");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("outerLines");
    const QVector<int> one { 100 };
    const QVector<int> plan { 65, 15, 20, 0, 0 };
    QTest::newRow("one column, top") << one << 60 << 0 << QList<int> {} << false << true << false;
    QTest::newRow("one column, scrolled")
        << one << 60 << 33 << QList<int> { 34, 36 } << false << true << false;
    QTest::newRow("fewer rows than room") << one << 4 << 0 << QList<int> { 1 } << false << true << false;
    QTest::newRow("columns, hidden ones") << plan << 60 << 10 << QList<int> { 12 } << false << true << false;
    QTest::newRow("right to left") << plan << 60 << 5 << QList<int> { 7 } << true << true << false;
    QTest::newRow("outer lines drawn") << one << 60 << 0 << QList<int> { 3 } << false << true << true;
    QTest::newRow("no grid") << plan << 60 << 0 << QList<int> { 2 } << false << false << false;
}

void TestRowTableView::gridIsThatOfTheTableView()
{
    QFETCH(QVector<int>, percents);
    QFETCH(int, rows);
    QFETCH(int, scrollTo);
    QFETCH(QList<int>, selected);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, grid);
    QFETCH(bool, outerLines);
    OuterLinesStyle outerLinesStyle;

    RowTableModel model(static_cast<int>(percents.size()));
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < percents.size(); ++column)
            cells << QStringLiteral("row %1 cell %2").arg(row).arg(column);
        model.appendRow(cells);
    }
    RowTableView ours;
    ours.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    ours.resize(420, 310);
    ours.setRowModel(&model);
    ours.setColumnPercents(percents);
    ours.setSelectionMode(QAbstractItemView::ExtendedSelection);
    ours.setShowGrid(grid);
    QTableView plain;
    plain.setModel(&model);
    likeTheRowTableView(plain, ours);

    for (QTableView* view : { static_cast<QTableView*>(&ours), &plain }) {
        if (outerLines)
            view->setStyle(&outerLinesStyle);
        view->setFocusPolicy(Qt::NoFocus); // no focus frame in whichever window is active
        view->scrollTo(model.index(scrollTo, 0), QAbstractItemView::PositionAtTop);
        for (const int row : selected)
            view->selectionModel()->select(
                model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const QImage expected = shownOnScreen(*plain.viewport());
    QVERIFY(!expected.isNull());
    QCOMPARE(shownOnScreen(*ours.viewport()), expected);

    // A row painted again on its own (a selection change) keeps its grid lines. Right to left,
    // the table view leaves the outermost pixel column of such rows as it was, under its own
    // grid as under ours; and a style's outer lines are drawn wherever a repainted area begins,
    // so what they show depends on what was repainted before. Neither is compared.
    if (rightToLeft || outerLines)
        return;
    for (QTableView* view : { static_cast<QTableView*>(&ours), &plain })
        view->selectionModel()->select(
            model.index(scrollTo + 1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(shownOnScreen(*ours.viewport()), shownOnScreen(*plain.viewport()));
}

QTEST_MAIN(TestRowTableView)
#include "tst_rowtableview.moc"

#include "ScreenPixels.h"
#include "platform/RowItemDelegate.h"
#include "platform/ShownText.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

// The list's cells, drawn with one text layout or with the glyphs kept from it, are the style's
// own item drawing pixel for pixel.
class TestRowItemDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsAreThoseOfTheStyle_data();
    void cellsAreThoseOfTheStyle();
    void veryLongTextIsDrawnFromItsStart_data();
    void veryLongTextIsDrawnFromItsStart();
};

namespace {

// Rows such as the lists show: plain and category rows, numbers centred or to the right, texts
// too long for their column, empty cells, the same text in columns of different widths.
void fill(QStandardItemModel& model)
{
    const QStringList names { QStringLiteral("Spaghetti Bolognese"), QStringLiteral("* Main courses"),
        QStringLiteral("Crème brûlée"), QString(),
        QStringLiteral("A name far too long for the room its column leaves it, cut short"),
        QStringLiteral("Tarte Tatin"), QStringLiteral("* Desserts"), QStringLiteral("Äpfel, Öl & Soße") };
    model.setColumnCount(3);
    for (const QString& name : names) {
        QList<QStandardItem*> row { new QStandardItem(name), new QStandardItem(QStringLiteral("12.5")),
            new QStandardItem(QStringLiteral("tablespoons")) };
        row[1]->setData(QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)), Qt::TextAlignmentRole);
        row[2]->setData(
            QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)), Qt::TextAlignmentRole);
        if (name.isEmpty()) {
            // The same text centred in columns of two widths: centred apart.
            row[2]->setText(QStringLiteral("12.5"));
            row[2]->setData(QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)), Qt::TextAlignmentRole);
        }
        if (name.startsWith(QLatin1String("* "))) {
            QFont bold;
            bold.setBold(true);
            row[0]->setData(bold, Qt::FontRole);
            row[0]->setData(QBrush(QColor(255, 128, 0)), Qt::BackgroundRole);
            row[0]->setData(QBrush(Qt::black), Qt::ForegroundRole);
        }
        model.appendRow(row);
    }
}

} // namespace

void TestRowItemDelegate::cellsAreThoseOfTheStyle_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("enabled");
    for (const QString& style : { QStringLiteral("Fusion"), QStringLiteral("Windows") }) {
        const QByteArray name = style.toLatin1();
        QTest::newRow((name + " left to right").constData()) << style << false << true;
        QTest::newRow((name + " right to left").constData()) << style << true << true;
        QTest::newRow((name + " disabled").constData()) << style << false << false;
    }
}

void TestRowItemDelegate::cellsAreThoseOfTheStyle()
{
    QFETCH(QString, styleName);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, enabled);
    QScopedPointer<QStyle> style(QStyleFactory::create(styleName));
    QStandardItemModel model;
    fill(model);

    QTableView ours;
    QTableView styles;
    ours.setItemDelegate(new RowItemDelegate(&ours));
    for (QTableView* view : { &ours, &styles }) {
        view->setStyle(style.data());
        view->setModel(&model);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setWordWrap(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view->setEnabled(enabled);
        view->resize(420, 260);
        view->setColumnWidth(0, 250);
        view->setColumnWidth(1, 60);
        view->setColumnWidth(2, 90);
        // A selected plain row, a selected category row, and the current cell with the focus.
        for (const int row : { 2, 6 })
            view->selectionModel()->select(
                model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::NoUpdate);
    }
    ours.setFocus();
    const QImage expected = shownOnScreen(*styles.viewport());
    QVERIFY(!expected.isNull());
    styles.hide();
    ours.activateWindow();
    // Every grab paints afresh: the first paint lays the texts out, the next keeps their
    // glyphs, the later ones draw what was kept.
    for (int grab = 1; grab <= 3; ++grab) {
        const QImage drawn = shownOnScreen(*ours.viewport());
        QVERIFY2(drawn == expected, qPrintable(QStringLiteral("grab %1").arg(grab)));
    }
}

void TestRowItemDelegate::veryLongTextIsDrawnFromItsStart_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

void TestRowItemDelegate::veryLongTextIsDrawnFromItsStart()
{
    // A 10 MB cell (a damaged file) looks as the style draws the start of it, and the cell's
    // data keeps all of it; laying all of it out would stall every paint.
    QFETCH(QString, styleName);
    QScopedPointer<QStyle> style(QStyleFactory::create(styleName));
    const QString text = QStringLiteral("Long ") + QString(10 * 1024 * 1024, QLatin1Char('x'));
    QStandardItemModel whole;
    QStandardItemModel start;
    whole.appendRow({ new QStandardItem(text), new QStandardItem(text) });
    start.appendRow(
        { new QStandardItem(ShownText::bounded(text)), new QStandardItem(ShownText::bounded(text)) });
    QCOMPARE(ShownText::bounded(text), text.left(ShownText::Length));

    QTableView ours;
    QTableView styles;
    ours.setItemDelegate(new RowItemDelegate(&ours));
    ours.setModel(&whole);
    styles.setModel(&start);
    for (QTableView* view : { &ours, &styles }) {
        view->setStyle(style.data());
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setWordWrap(false);
        view->resize(420, 100);
        view->setColumnWidth(0, 250);
        view->setColumnWidth(1, 120);
        // One cell selected: the long text in both colour sets.
        view->selectionModel()->select(view->model()->index(0, 1), QItemSelectionModel::Select);
    }
    const QImage expected = shownOnScreen(*styles.viewport());
    QVERIFY(!expected.isNull());
    styles.hide();
    for (int grab = 1; grab <= 2; ++grab)
        QVERIFY2(
            shownOnScreen(*ours.viewport()) == expected, qPrintable(QStringLiteral("grab %1").arg(grab)));
    QCOMPARE(whole.item(0, 0)->text(), text);
}

QTEST_MAIN(TestRowItemDelegate)
#include "tst_rowitemdelegate.moc"

/*
 * Tests ListPrinter by drawing onto a RecordingPageSurface, which keeps each text with its font,
 * position and page, and the page count, in a Record shared through a shared_ptr. print takes a
 * page surface, a layout (shoppingListLayout or planLayout), rows of cells and an optional
 * PrintProgress. The progress is told of each finished page and may stop the job by returning
 * false. lastRowOfPage and pageCount give the page breaks that the printed pages must agree with.
 * Going by the checks, the title is at y 40, the headings at y 60 and the first row at y 80, and
 * each further row is one line height lower.
 */
#include "RecordingPageSurface.h"
#include "plan/ListPrinter.h"

#include <QtTest>

using Rows = QVector<QStringList>;
using Text = RecordingPageSurface::Text;

class TestListPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shoppingListFirstPage();
    void planLayout();
    void pageBreaks_data();
    void pageBreaks();
    void cancelStopsBeforeTheNextPage_data();
    void cancelStopsBeforeTheNextPage();
    void notesUnderTheirRows();
};

namespace {

// Records every finished page and answers "cancelled" once cancelAtPage is done (0: never).
class RecordingProgress : public PrintProgress
{
public:
    // cancelAtPage is the page after which pagePrinted answers false; 0 means it never does.
    explicit RecordingProgress(int cancelAtPage = 0)
        : m_cancelAtPage(cancelAtPage)
    {
    }
    // Records "done/count" and answers true to go on, except from the cancel page onward.
    bool pagePrinted(int pagesDone, int pageCount) override
    {
        reports << QString("%1/%2").arg(pagesDone).arg(pageCount);
        return m_cancelAtPage == 0 || pagesDone < m_cancelAtPage;
    }
    QStringList reports;

private:
    int m_cancelAtPage;
};

} // namespace

// The row numbers in the names let each test find a row's text by index and check its page and
// position.
static Rows numberedRows(int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.append({ QString("Item %1").arg(i), QString("%1.00").arg(i), "cup" });
    return rows;
}

void TestListPrinter::shoppingListFirstPage()
{
    // The Record is shared, so it outlives the surface. The surface sits in its own block so that
    // it is gone before the Record is checked.
    auto record = std::make_shared<RecordingPageSurface::Record>();
    {
        RecordingPageSurface page(record, 15);
        ListPrinter::print(page, ListPrinter::shoppingListLayout("Picnic"), numberedRows(2));
    }
    QVERIFY(record->finished);
    const QList<Text>& texts = record->texts;
    // The title and three headings, then two rows of three cells each.
    QCOMPARE(texts.size(), 4 + 6);
    for (const Text& text : texts) {
        QCOMPARE(text.family, QString("Geneva"));
        QCOMPARE(text.pointSize, 12.0);
        QCOMPARE(text.color, QColor(Qt::black));
        QCOMPARE(text.page, 1);
    }
    auto check = [&](int i, const QString& string, double x, double y, bool bold, bool underline) {
        QCOMPARE(texts.at(i).text, string);
        QCOMPARE(texts.at(i).x, x);
        QCOMPARE(texts.at(i).y, y);
        QCOMPARE(texts.at(i).bold, bold);
        QCOMPARE(texts.at(i).underline, underline);
    };
    check(0, "Shopping List for Picnic", 50, 40, true, false);
    check(1, "Item", 50, 60, false, true);
    check(2, "Quantity", 350, 60, false, true);
    check(3, "Unit", 440, 60, false, true);
    // The second constructor argument is the line height: 80, then 80 + 15 = 95.
    check(4, "Item 0", 50, 80, false, false);
    check(5, "0.00", 350, 80, false, false);
    check(6, "cup", 440, 80, false, false);
    check(7, "Item 1", 50, 95, false, false);
}

void TestListPrinter::planLayout()
{
    auto record = std::make_shared<RecordingPageSurface::Record>();
    RecordingPageSurface page(record, 20);
    // Plan rows have five cells. Only the first three are printed, so each row gives three texts:
    // 4 + 3 × 3.
    const Rows plan { { "*      Soup for 4 people", "", "", "Soup", "4" }, { "Leek", "2.00", "ea", "", "" },
        { " ", "", "", "", "" } };
    ListPrinter::print(page, ListPrinter::planLayout("Dinner"), plan);
    const QList<Text>& texts = record->texts;
    QCOMPARE(texts.at(0).text, QString("Dinner"));
    QCOMPARE(
        (QList<double> { texts.at(1).x, texts.at(2).x, texts.at(3).x }), (QList<double> { 50, 348, 400 }));
    QCOMPARE(texts.at(4).text, QString("*      Soup for 4 people"));
    // An empty cell is still drawn, as an empty text.
    QCOMPARE(texts.at(5).text, QString());
    QCOMPARE(
        (QList<double> { texts.at(7).x, texts.at(8).x, texts.at(9).x }), (QList<double> { 50, 350, 400 }));
    // With a line height of 20, row 1 is at 80 + 20 = 100 and the separator is at 120.
    QCOMPARE(texts.at(7).y, 100.0);
    QCOMPARE(texts.at(10).text, QString(" "));
    QCOMPARE(texts.at(10).y, 120.0);
    QCOMPARE(texts.size(), 4 + 9);
}

void TestListPrinter::pageBreaks_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    // At 15 points, row 43 sits at 80 + 43 × 15 = 725, the last on the page, so a 45th row starts
    // a second page.
    QTest::newRow("15 points, one row over") << 15.0 << 45 << 44 << 2;
    QTest::newRow("15 points, page exactly full") << 15.0 << 44 << 44 << 1;
    QTest::newRow("15 points, three pages") << 15.0 << 100 << 44 << 3;
    // At 14.2 points, 46 rows fit, the last at 80 + 45 × 14.2 = 719, so 100 rows take three pages.
    QTest::newRow("14.2 points") << 14.2 << 100 << 46 << 3;
    // An empty list still prints one page, with its title and headings.
    QTest::newRow("empty list") << 15.0 << 0 << 44 << 1;
}

void TestListPrinter::pageBreaks()
{
    QFETCH(double, lineHeight);
    QFETCH(int, rows);
    QFETCH(int, rowsPerPage);
    QFETCH(int, pages);
    // lastRowOfPage is zero-based, hence the + 1.
    QCOMPARE(ListPrinter::lastRowOfPage(lineHeight) + 1, rowsPerPage);
    QCOMPARE(ListPrinter::pageCount(rows, lineHeight), pages);
    auto record = std::make_shared<RecordingPageSurface::Record>();
    RecordingProgress progress;
    {
        RecordingPageSurface page(record, lineHeight);
        ListPrinter::print(page, ListPrinter::shoppingListLayout("x"), numberedRows(rows), &progress);
    }
    QCOMPARE(record->pages, pages);
    QStringList everyPage;
    for (int page = 1; page <= pages; ++page)
        everyPage << QString("%1/%2").arg(page).arg(pages);
    QCOMPARE(progress.reports, everyPage);
    const QList<Text> texts = record->texts.mid(4);
    QCOMPARE(texts.size(), rows * 3);
    for (int row = 0; row < rows; ++row) {
        const Text& text = texts.at(row * 3);
        QCOMPARE(text.text, QString("Item %1").arg(row));
        // Rows start again at y 80 on each page. For example, row 50 at 44 rows a page is on page
        // 2 at 80 + 6 × 15 = 170.
        QCOMPARE(text.page, 1 + row / rowsPerPage);
        QCOMPARE(text.y, 80 + (row % rowsPerPage) * lineHeight);
    }
    if (rows >= rowsPerPage)
        QCOMPARE(texts.at((rowsPerPage - 1) * 3).y, 80 + (rowsPerPage - 1) * lineHeight);
    // Title and headings on the first page only.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(record->texts.at(i).page, 1);
}

void TestListPrinter::cancelStopsBeforeTheNextPage_data()
{
    QTest::addColumn<int>("cancelAtPage");
    QTest::addColumn<int>("pages");
    // 100 rows at 44 a page make three pages. Cancelling on page n leaves n pages, and on the last
    // page there is nothing left to stop.
    QTest::newRow("on the first page") << 1 << 1;
    QTest::newRow("on the second page") << 2 << 2;
    QTest::newRow("on the last page: nothing was left") << 3 << 3;
}

void TestListPrinter::cancelStopsBeforeTheNextPage()
{
    QFETCH(int, cancelAtPage);
    QFETCH(int, pages);
    auto record = std::make_shared<RecordingPageSurface::Record>();
    RecordingProgress progress(cancelAtPage);
    {
        RecordingPageSurface page(record, 15);
        ListPrinter::print(page, ListPrinter::shoppingListLayout("x"), numberedRows(100), &progress);
    }
    QVERIFY(record->finished);
    QCOMPARE(record->pages, pages);
    QCOMPARE(progress.reports.size(), pages);
    QCOMPARE(progress.reports.last(), QString("%1/3").arg(pages));
    // Whole pages only: the rows of the pages begun, none of a page after the cancel.
    QCOMPARE(record->texts.size(), 4 + std::min(100, pages * 44) * 3);
    QCOMPARE(record->texts.last().page, pages);
}

void TestListPrinter::notesUnderTheirRows()
{
    // A note (a fourth cell) goes in brackets on the line under its row; the next row follows it.
    Rows rows = numberedRows(44);
    rows[1].append("1.00 cup + 2.00 Tbs");
    rows[42].append("");
    rows[43].append(".50 doz + 6.00 ea");
    const PrintLayout layout = ListPrinter::shoppingListLayout("x");
    // Counting note lines, the 44 rows and the one note before Item 43 fill the page, and Item 43
    // with its note needs two more lines.
    QCOMPARE(ListPrinter::pageCount(rows, layout, 15), 2);
    QCOMPARE(ListPrinter::pageCount(numberedRows(44), layout, 15), 1);
    auto record = std::make_shared<RecordingPageSurface::Record>();
    RecordingProgress progress;
    {
        RecordingPageSurface page(record, 15);
        ListPrinter::print(page, layout, rows, &progress);
    }
    QCOMPARE(progress.reports, (QStringList { "1/2", "2/2" }));
    const QList<Text> texts = record->texts.mid(4);
    // Only the two non-empty notes are printed; the empty one adds no line and no text.
    QCOMPARE(texts.size(), 44 * 3 + 2);
    const auto check = [&](int i, const QString& string, double x, double y, int page) {
        QCOMPARE(texts.at(i).text, string);
        QCOMPARE(texts.at(i).x, x);
        QCOMPARE(texts.at(i).y, y);
        QCOMPARE(texts.at(i).page, page);
        QVERIFY(!texts.at(i).bold && !texts.at(i).underline);
    };
    // The note is indented to x 62, one line under row 1 (y 95), and Item 2 moves down to 125.
    check(6, "(1.00 cup + 2.00 Tbs)", 62, 110, 1);
    check(7, "Item 2", 50, 125, 1);
    // The last row would leave its note for the next page: both go there.
    check(3 * 42 + 1, "Item 42", 50, 80 + 43 * 15, 1);
    check(3 * 43 + 1, "Item 43", 50, 80, 2);
    check(3 * 43 + 4, "(.50 doz + 6.00 ea)", 62, 95, 2);
}

QTEST_APPLESS_MAIN(TestListPrinter)
#include "tst_listprinter.moc"

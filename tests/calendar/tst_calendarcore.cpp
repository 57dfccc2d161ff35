/*
 * Checks the calendar's windowless parts. MonthGrid supplies day counts, the weekday of day 1, the
 * cell layout and the clamping of a date to the first of a shown month. CalendarNotesFile must
 * save and load text byte-exactly, and handle a missing file, a folder in the file's place and a
 * leading byte-order mark. CalendarPrintLayout gives the print geometry for a fixed page and for a
 * Qt page set-up. Each data-driven test reads its rows from the matching _data table.
 */
#include "calendar/CalendarNotesFile.h"
#include "calendar/CalendarPrintLayout.h"
#include "calendar/MonthGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The month grid, the notes file and the print layout, without a window.
class TestCalendarCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthLayout_data();
    void monthLayout();
    void shownMonthStaysInRange_data();
    void shownMonthStaysInRange();
    void notesRoundTripExactly_data();
    void notesRoundTripExactly();
    void notesInOtherBytesStillOpen();
    void notesFileStates();
    void printLayoutFollowsThePage();
};

void TestCalendarCore::monthLayout_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstCell"); // the cell of day 1
    QTest::addColumn<int>("length");
    QTest::newRow("May 2011 starts on a Sunday") << 2011 << 5 << 0 << 31;
    QTest::newRow("January 2011 starts on a Saturday, all 37 cells") << 2011 << 1 << 6 << 31;
    QTest::newRow("February 2015, 28 days from Sunday") << 2015 << 2 << 0 << 28;
    QTest::newRow("February 2000, leap") << 2000 << 2 << 2 << 29;
    QTest::newRow("February 2024, leap") << 2024 << 2 << 4 << 29;
    QTest::newRow("April 2024, 30 days") << 2024 << 4 << 1 << 30;
    QTest::newRow("January 1904, first month") << 1904 << 1 << 5 << 31;
    QTest::newRow("December 2039, last month") << 2039 << 12 << 4 << 31;
}

void TestCalendarCore::monthLayout()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, length);
    QCOMPARE(MonthGrid::daysInMonth(year, month), length);
    // weekdayOfFirst counts from 1, one more than the zero-based cell. For example, May 2011
    // starts on a Sunday, which is cell 0 and weekday 1.
    QCOMPARE(MonthGrid::weekdayOfFirst(year, month), firstCell + 1);
    // Cells outside the month hold 0, and day d sits at firstCell + d - 1. For January 2011, day
    // 31 lands at 6 + 30 = 36, so the grid must hold at least 37 cells.
    QVector<int> expected(MonthGrid::CellCount, 0);
    for (int day = 1; day <= length; ++day)
        expected[firstCell + day - 1] = day;
    QCOMPARE(MonthGrid::cellDays(year, month), expected);
}

void TestCalendarCore::shownMonthStaysInRange_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("shown");
    // Shows that the shown month is always the first of a month, clamped to January 1904 through
    // December 2039. A date before the range, like 1903-07-04, gives 1904-01-01, and an invalid
    // date falls back to the same.
    QTest::newRow("inside") << QDate(2026, 12, 12) << QDate(2026, 12, 1);
    QTest::newRow("first day") << QDate(1904, 1, 1) << QDate(1904, 1, 1);
    QTest::newRow("last day") << QDate(2039, 12, 31) << QDate(2039, 12, 1);
    QTest::newRow("before") << QDate(1903, 7, 4) << QDate(1904, 1, 1);
    QTest::newRow("after") << QDate(2040, 1, 1) << QDate(2039, 12, 1);
    QTest::newRow("no date") << QDate() << QDate(1904, 1, 1);
}

void TestCalendarCore::shownMonthStaysInRange()
{
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    QCOMPARE(MonthGrid::firstOfMonthInRange(today), shown);
}

void TestCalendarCore::notesRoundTripExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("trailing line break") << QString("Party on Friday\nBuy candles\n");
    QTest::newRow("no trailing line break") << QString("Party on Friday\nBuy candles");
    QTest::newRow("blank lines and tabs") << QString("\n\nA\tB\n\n");
    QTest::newRow("accents") << QString::fromUtf8("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\xC2\xAE");
    // Unicode line and paragraph separators, noncharacters and a no-break space must pass through
    // saving and loading unchanged.
    QTest::newRow("separators and noncharacters") << QString::fromUtf16(u"a\u2028b\u2029c\uFDD0\uFDD1\u00A0");
    QTest::newRow("byte-order mark inside") << QString::fromUtf16(u"a\uFEFFb");
    // The reader drops a mark at the very start of the file, so the file has one more.
    QTest::newRow("byte-order mark at the start") << QString::fromUtf16(u"\uFEFFPlans");
}

void TestCalendarCore::notesRoundTripExactly()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VorelloCalData.txt"));
    QVERIFY(CalendarNotesFile::save(path, text).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Apart from that one extra mark, the file must hold exactly the UTF-8 of the text, with no
    // added line ending and no line-ending conversion.
    const QByteArray mark = text.startsWith(QChar(0xFEFF)) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    QCOMPARE(file.readAll(), mark + text.toUtf8());
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(path);
    // On success both flags are set and the loaded text equals the saved text, including an empty
    // string.
    QVERIFY(loaded.exists && loaded.readable);
    QCOMPARE(loaded.text, text);
}

void TestCalendarCore::notesInOtherBytesStillOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VorelloCalData.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lone byte E9 is not valid UTF-8. The file must still load, with that byte read as é
    // (U+00E9) and the CR LF kept as it is.
    file.write("Caf\xE9 at 8\r\n");
    file.close();
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(path);
    QVERIFY(loaded.readable);
    QCOMPARE(loaded.text, QString::fromUtf8("Caf\xC3\xA9 at 8\r\n"));

    // UTF-8 with a byte-order mark, as some editors write it: the mark is not part of the notes.
    QCOMPARE(CalendarNotesFile::decode("\xEF\xBB\xBF"
                                       "Caf\xC3\xA9"),
        QString::fromUtf8("Caf\xC3\xA9"));
}

void TestCalendarCore::notesFileStates()
{
    QTemporaryDir dir;
    // A missing file is not an error: exists is false, readable is true and the text is empty.
    const CalendarNotesFile::Loaded missing = CalendarNotesFile::load(dir.filePath("VorelloCalData.txt"));
    QVERIFY(!missing.exists);
    QVERIFY(missing.readable);
    QVERIFY(missing.text.isEmpty());

    // A folder under the notes file's name reports as existing but unreadable and carries an error
    // text. Saving onto it must fail as well.
    QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
    const CalendarNotesFile::Loaded folder = CalendarNotesFile::load(dir.filePath("folder.txt"));
    QVERIFY(folder.exists);
    QVERIFY(!folder.readable);
    QVERIFY(!folder.error.isEmpty());

    const SaveResult failed = CalendarNotesFile::save(dir.filePath("folder.txt"), "x");
    QVERIFY(!failed.ok);
}

void TestCalendarCore::printLayoutFollowsThePage()
{
    // On a 540 by 720 page the block starts 36 points in and 20 points down. It is 540 - 48 = 492
    // wide and 720 - 48 = 672 high, and the footer sits at the page's bottom edge, 720.
    const PagedTextLayout standard = CalendarPrintLayout::forPage(540, 720);
    QCOMPARE(standard.x, 36.0);
    QCOMPARE(standard.top, 20.0);
    QCOMPARE(standard.blockWidth, 492.0);
    QCOMPARE(standard.blockHeight, 672.0);
    QCOMPARE(standard.footerY, 720.0);
    QCOMPARE(standard.pageNumberX, 40.0);
    QCOMPARE(standard.stampX, 100.0);

    // A landscape set-up is printed upright; the page is its printable area less 36 points.
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 10, 20));
    // The A5 size is taken in portrait points. Because landscape is printed upright, width loses
    // the left and right margins (20), height loses the top and bottom margins (40), and each
    // loses 36 more. The block is then another 48 smaller, and footerY is the reduced height.
    const QSizeF a5Points = QPageSize(QPageSize::A5).size(QPageSize::Point);
    const PagedTextLayout onA5 = CalendarPrintLayout::forPageSetUp(a5);
    QCOMPARE(onA5.blockWidth, a5Points.width() - 20 - 36 - 48);
    QCOMPARE(onA5.blockHeight, a5Points.height() - 40 - 36 - 48);
    QCOMPARE(onA5.footerY, a5Points.height() - 40 - 36);
    // The description of a set-up begins with the page size's name.
    QVERIFY(CalendarPrintLayout::describe(a5).startsWith("A5"));
}

QTEST_GUILESS_MAIN(TestCalendarCore)
#include "tst_calendarcore.moc"

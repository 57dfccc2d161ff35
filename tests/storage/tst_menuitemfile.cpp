/*
 * Tests the menu-item file format: a header line of name and feeds, then one tab-separated line
 * per ingredient. The editor reader shows at most 100 rows and keeps the lines beyond them aside,
 * so a save can put them back unchanged. The planning reader stops at the first empty line, takes
 * at most 1000 ingredients and decodes every line on its own.
 */
#include "storage/MenuItemFile.h"
#include "storage/TextLines.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMenuItemFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesHeaderAndRows();
    void hundredAndOneRowsGiveHundredAndTwoLines();
    void editorReaderLimitsAndSkips();
    void editorReaderShortLines();
    void planningReaderStopsAtEmptyLine();
    void planningReaderLimit();
    void planningReaderDecodesEachLineAlone_data();
    void planningReaderDecodesEachLineAlone();
    void missingFileForPlanning();
};

namespace {
// A record named Soup with `rows` ingredients of the same shape, numbered from 0.
MenuItemRecord soup(int rows)
{
    MenuItemRecord record { "Soup", "4", {} };
    for (int i = 0; i < rows; ++i)
        record.ingredients.append({ QString("Ing %1").arg(i), "1.5", "cup" });
    return record;
}
} // namespace

void TestMenuItemFile::writesHeaderAndRows()
{
    MenuItemRecord record { "Soup", "4",
        { { "Water", "2", "  qt" }, { "Salt", "1", " " }, { "Leek", "3", "" } } };
    // Leading blanks of the unit are dropped, and an empty unit still leaves its tab, so every
    // ingredient line has three fields.
    QCOMPARE(MenuItemFile::toBytes(record), QByteArray("Soup\t4\nWater\t2\tqt\nSalt\t1\t\nLeek\t3\t\n"));
    QCOMPARE(MenuItemFile::fileName("Soup"), QString("vorello-Soup.plist"));
}

void TestMenuItemFile::hundredAndOneRowsGiveHundredAndTwoLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-Soup.plist");
    QVERIFY(MenuItemFile::write(path, soup(101)).ok);
    QByteArray bytes;
    QVERIFY(TextLines::readBytes(path, bytes).ok());
    // 101 ingredients and the header make 102 lines.
    QCOMPARE(TextLines::splitBytes(bytes).size(), 102);

    const auto content = MenuItemFile::parseForEditor(bytes);
    // Only 100 rows reach the editor; the 101st, numbered 100, is kept verbatim.
    QCOMPARE(content.record.ingredients.size(), 100);
    QCOMPARE(content.keptLines, QList<QByteArray> { "Ing 100\t1.5\tcup" });
    // Saving what the editor holds plus the kept lines gives the file back unchanged.
    QCOMPARE(MenuItemFile::toBytes(content.record, content.keptLines, content.originals), bytes);
}

void TestMenuItemFile::editorReaderLimitsAndSkips()
{
    // Empty lines add no row and do not count towards the 100 rows shown.
    QStringList lines { "Soup\t4", "A\t1\tcup", "", "B\t2\ttsp" };
    // A, B and these 98 make the 100 rows shown, so the second empty line and Beyond are kept
    // aside rather than shown.
    for (int i = 0; i < 98; ++i)
        lines.append(QString("R%1\t1\t").arg(i));
    lines.append("");
    lines.append("Beyond\t9\tlb");
    const auto content = MenuItemFile::parseForEditor(TextLines::join(lines));
    QCOMPARE(content.record.ingredients.size(), 100);
    QCOMPARE(content.record.ingredients.at(1), (IngredientRow { "B", "2", "tsp" }));
    QCOMPARE(content.keptLines, (QList<QByteArray> { "", "Beyond\t9\tlb" }));
}

void TestMenuItemFile::editorReaderShortLines()
{
    // A header with no tab gives empty feeds; an ingredient line with one field gets empty amount
    // and unit.
    const auto content = MenuItemFile::parseForEditor("Soup\nWater");
    QCOMPARE(content.record.name, QString("Soup"));
    QCOMPARE(content.record.feeds, QString());
    QCOMPARE(content.record.ingredients, (QVector<IngredientRow> { { "Water", "", "" } }));
    QVERIFY(content.keptLines.isEmpty());
}

void TestMenuItemFile::planningReaderStopsAtEmptyLine()
{
    const auto content
        = MenuItemFile::parseForPlanning("Soup\t4\nA\t1\tcup\nB\t2\t\nC\t3\ttsp\n\nD\t4\tlb\n");
    QCOMPARE(content.feeds, QString("4"));
    QCOMPARE(content.ingredients.size(), 3);
    QCOMPARE(content.ingredients.at(2), (IngredientRow { "C", "3", "tsp" }));
}

void TestMenuItemFile::planningReaderLimit()
{
    QStringList lines { "Big\t1" };
    for (int i = 0; i < 1005; ++i)
        lines.append(QString("I%1\t1\tea").arg(i));
    // 1005 ingredient lines in, 1000 out.
    QCOMPARE(MenuItemFile::parseForPlanning(TextLines::join(lines)).ingredients.size(), 1000);
}

void TestMenuItemFile::planningReaderDecodesEachLineAlone_data()
{
    // Planning decodes every line into one buffer: a line must not keep anything of the longer
    // or differently encoded line before it.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("short after long utf-8") << QByteArray("Soup\t4\nCr\xc3\xa8me fra\xc3\xae"
                                                          "che \xc3\xa9paisse\t2\tcup\nOil\t1\ttsp\n");
    QTest::newRow("latin-1 between utf-8")
        << QByteArray("Soup\t4\nCr\xc3\xa8me\t1\tcup\nCaf\xe9 noir\t2\toz\n\xc3\xa9\t3\tea\n");
    QTest::newRow("bom inside, crlf, few fields")
        << QByteArray("\xef\xbb\xbfSoup\t4\r\n\xef\xbb\xbfSalt\t1\r\nPepper\r\nA\tB\tC\tD\r\n");
    QTest::newRow("no header feeds") << QByteArray("Soup\nWater\t1\tcup");
}

void TestMenuItemFile::planningReaderDecodesEachLineAlone()
{
    QFETCH(QByteArray, content);
    const QStringList lines = TextLines::split(content);
    const MenuItemFile::PlanningContent read = MenuItemFile::parseForPlanning(content);
    // The expected values come from the general splitter, so each line must read exactly as when
    // split alone, whatever the line before it held.
    QCOMPARE(read.feeds, TextLines::field(lines.first(), 2));
    // No row here holds an empty line, so every line after the header becomes an ingredient.
    QCOMPARE(read.ingredients.size(), lines.size() - 1);
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        QCOMPARE(read.ingredients.at(i - 1),
            (IngredientRow {
                TextLines::field(line, 1), TextLines::field(line, 2), TextLines::field(line, 3) }));
    }
}

void TestMenuItemFile::missingFileForPlanning()
{
    QTemporaryDir dir;
    MenuItemFile::PlanningContent content;
    // Returns false for a missing file and leaves the ingredients empty.
    QVERIFY(!MenuItemFile::readForPlanning(dir.filePath("vorello-None.plist"), content));
    QVERIFY(content.ingredients.isEmpty());
}

QTEST_APPLESS_MAIN(TestMenuItemFile)
#include "tst_menuitemfile.moc"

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
    void missingFileForPlanning();
};

namespace {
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
    QCOMPARE(TextLines::splitBytes(bytes).size(), 102);

    const auto content = MenuItemFile::parseForEditor(bytes);
    QCOMPARE(content.record.ingredients.size(), 100);
    QCOMPARE(content.keptLines, QList<QByteArray> { "Ing 100\t1.5\tcup" });
    // Saving what the editor holds plus the kept lines gives the file back unchanged.
    QCOMPARE(MenuItemFile::toBytes(content.record, content.keptLines, content.originals), bytes);
}

void TestMenuItemFile::editorReaderLimitsAndSkips()
{
    // Empty lines add no row and do not count towards the 100 rows shown.
    QStringList lines { "Soup\t4", "A\t1\tcup", "", "B\t2\ttsp" };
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
    QCOMPARE(MenuItemFile::parseForPlanning(TextLines::join(lines)).ingredients.size(), 1000);
}

void TestMenuItemFile::missingFileForPlanning()
{
    QTemporaryDir dir;
    MenuItemFile::PlanningContent content;
    QVERIFY(!MenuItemFile::readForPlanning(dir.filePath("vorello-None.plist"), content));
    QVERIFY(content.ingredients.isEmpty());
}

QTEST_APPLESS_MAIN(TestMenuItemFile)
#include "tst_menuitemfile.moc"

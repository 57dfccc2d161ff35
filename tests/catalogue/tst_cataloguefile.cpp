#include "catalogue/CatalogueFile.h"
#include "storage/TextLines.h"

#include <QtTest>

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void keptLinesRoundTrip();
    void lineEndsAloneTakeNoRoom();
};

void TestCatalogueFile::parses_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArrayList>("kept");
    QTest::newRow("empty file") << QStringList {} << QStringList {} << QByteArrayList {};
    QTest::newRow("header only") << QStringList { "Meal Choices" } << QStringList {} << QByteArrayList {};
    QTest::newRow("any header ignored") << QStringList { "whatever", "* Soups", "Leek Soup" }
                                        << QStringList { "* Soups", "Leek Soup" } << QByteArrayList {};
    QTest::newRow("empty line ends rows, rest kept") << QStringList { "Meal Choices", "A", "", "B",
        "C" } << QStringList { "A" } << QByteArrayList { "", "B", "C" };
    QTest::newRow("trailing empty lines keep nothing")
        << QStringList { "Meal Choices", "A", "", "" } << QStringList { "A" } << QByteArrayList {};
}

void TestCatalogueFile::parses()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(QByteArrayList, kept);
    const auto content = CatalogueFile::file().parse(TextLines::join(lines));
    QCOMPARE(content.names, rows);
    QCOMPARE(content.keptLines, kept);
}

void TestCatalogueFile::keptLinesRoundTrip()
{
    // Every row up to the empty line is taken, however many; the lines after it are kept.
    QStringList lines { "Meal Choices" };
    for (int i = 0; i < 10000; ++i)
        lines.append(QString("Item %1").arg(i));
    lines << ""
          << "Kept 1"
          << "Kept 2";
    const auto content = CatalogueFile::file().parse(TextLines::join(lines));
    QCOMPARE(content.names.size(), 10000);
    QCOMPARE(content.names.last(), QString("Item 9999"));
    QCOMPARE(content.keptNameCount(), 2);
    // Fewer names: the kept lines still follow them, unchanged.
    QCOMPARE(CatalogueFile::file().toBytes(content.names.mid(1), content),
        TextLines::join(QStringList { "Meal Choices" } + lines.mid(2)));
}

void TestCatalogueFile::lineEndsAloneTakeNoRoom()
{
    // The names' room is taken at once, but only for the lines before the first empty one: a
    // damaged file of 64 MiB of line ends would otherwise ask for a gigabyte and more.
    const QByteArray bytes = "Meal Choices\nA\n" + QByteArray(1 << 20, '\n');
    const auto content = CatalogueFile::file().parse(bytes);
    QCOMPARE(content.names, QStringList("A"));
    QVERIFY(content.names.capacity() < 16);
}

QTEST_APPLESS_MAIN(TestCatalogueFile)
#include "tst_cataloguefile.moc"

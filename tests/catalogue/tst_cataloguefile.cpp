#include "catalogue/CatalogueFile.h"

#include <QtTest>

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void keptLinesRoundTrip();
};

void TestCatalogueFile::parses_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("empty file") << QStringList {} << QStringList {} << QStringList {};
    QTest::newRow("header only") << QStringList { "Meal Choices" } << QStringList {} << QStringList {};
    QTest::newRow("any header ignored") << QStringList { "whatever", "* Soups", "Leek Soup" }
                                        << QStringList { "* Soups", "Leek Soup" } << QStringList {};
    QTest::newRow("empty line ends rows, rest kept") << QStringList { "Meal Choices", "A", "", "B", "C" }
                                                     << QStringList { "A" } << QStringList { "", "B", "C" };
    QTest::newRow("trailing empty lines keep nothing")
        << QStringList { "Meal Choices", "A", "", "" } << QStringList { "A" } << QStringList {};
}

void TestCatalogueFile::parses()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, kept);
    const auto content = CatalogueFile::file().parse(lines);
    QCOMPARE(content.names, rows);
    QCOMPARE(content.keptLines, kept);
}

void TestCatalogueFile::keptLinesRoundTrip()
{
    QStringList lines { "Meal Choices" };
    for (int i = 0; i < 1003; ++i)
        lines.append(QString("Item %1").arg(i));
    const auto content = CatalogueFile::file().parse(lines);
    QCOMPARE(content.names.size(), 1000);
    QCOMPARE(content.names.last(), QString("Item 999"));
    QCOMPARE(content.keptNameCount(), 3);
    QCOMPARE(CatalogueFile::file().toLines(content.names, content.keptLines), lines);
}

QTEST_APPLESS_MAIN(TestCatalogueFile)
#include "tst_cataloguefile.moc"

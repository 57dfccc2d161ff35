/*
 * Unit tests, run without a GUI, for the editor's rules that need no window: the built-in
 * ingredient list, parsing and writing of the user's ingredient file, the blank-name and
 * name-character checks, and which names may become file names. Each data-driven slot pairs with a
 * _data slot whose rows QtTest feeds in one at a time through QFETCH. The load-and-save test
 * points DataFolder at a temporary directory and puts it back to the default at its end.
 */
#include "editor/BuiltInIngredients.h"
#include "editor/ItemRules.h"
#include "editor/UserIngredientsFile.h"
#include "storage/DataFolder.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestEditorCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInListIsComplete();
    void userFileKeepsWhatItDoesNotShow_data();
    void userFileKeepsWhatItDoesNotShow();
    void userFileLoadAndSave();
    void nameRule_data();
    void nameRule();
    void fileNamesStayInsideTheDataFolder_data();
    void fileNamesStayInsideTheDataFolder();
};

void TestEditorCore::builtInListIsComplete()
{
    const QStringList names = BuiltInIngredients::list();
    // A fixed count: adding or removing a built-in name must change this number and the separator
    // tally below.
    QCOMPARE(names.size(), 404);
    QCOMPARE(names.first(), QString("Bakery - Bagels"));
    QCOMPARE(names.last(), QString("Water"));
    QSet<QString> folded;
    QVector<int> bySeparators(4, 0);
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(!names.at(i).isEmpty(), qPrintable(QString::number(i)));
        folded.insert(names.at(i).toCaseFolded());
        // Each neighbouring pair must be strictly ascending under TextOrder::lessThan, so the list
        // is already sorted and holds no exact repeats; the case-folded set rules out repeats that
        // differ only in letter case.
        if (i > 0)
            QVERIFY2(TextOrder::lessThan(names.at(i - 1), names.at(i)), qPrintable(names.at(i)));
        // Counts the " - " separators in one name: "Dairy - Cheese - Cheddar - Sharp" has three,
        // the most allowed.
        const int separators = static_cast<int>(names.at(i).count(QLatin1String(" - ")));
        QVERIFY(separators < 4);
        ++bySeparators[separators];
    }
    QCOMPARE(folded.size(), 404);
    // Names with 0, 1, 2 and 3 separators; 3 + 189 + 200 + 12 = 404, so every name lands in one
    // bucket.
    QCOMPARE(bySeparators, (QVector<int> { 3, 189, 200, 12 }));
    QVERIFY(names.contains("Dairy - Cheese - Cheddar - Sharp"));
    QVERIFY(names.contains("Poultry - Trukey - Bacon"));
}

void TestEditorCore::userFileKeepsWhatItDoesNotShow_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("keptNames");

    // Each row gives the file lines, the names expected on show, and how many names are kept
    // without being shown; the first line is taken as the header whatever its text, as "any
    // header" shows.
    QTest::newRow("header only") << QStringList { "My Ingredients" } << QStringList {} << 0;
    QTest::newRow("empty file") << QStringList {} << QStringList {} << 0;
    QTest::newRow("any header") << QStringList { "whatever", "Quinoa" } << QStringList { "Quinoa" } << 0;
    // An empty line ends the shown names: Spelt and Teff after it are kept and counted as 2, and
    // the empty line itself is kept with them.
    QTest::newRow("empty third line")
        << QStringList { "My Ingredients", "Quinoa", "", "Spelt", "Teff" } << QStringList { "Quinoa" } << 2;
    // Empty lines with nothing after them are dropped, so nothing is kept.
    QTest::newRow("trailing empty lines")
        << QStringList { "My Ingredients", "Quinoa", "", "" } << QStringList { "Quinoa" } << 0;
    QStringList big { "My Ingredients" };
    QStringList first1001;
    for (int i = 0; i < 1004; ++i) {
        big << QString("Name %1").arg(i);
        if (i < 1001)
            first1001 << big.last();
    }
    // 1004 names: the first 1001 are shown, and Name 1001 to Name 1003 are kept, 3 in all.
    QTest::newRow("beyond 1001") << big << first1001 << 3;
}

void TestEditorCore::userFileKeepsWhatItDoesNotShow()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, names);
    QFETCH(int, keptNames);
    const NameListFile::Content content = UserIngredientsFile::file().parse(TextLines::join(file));
    QCOMPARE(content.names, names);
    QCOMPARE(content.keptNameCount(), keptNames);
    // Written back, every name that was not shown is still there, in its place.
    if (keptNames > 0) {
        QStringList expected = file;
        expected[0] = "My Ingredients";
        // Writes back with the first shown name dropped, which proves the kept lines follow
        // whatever names are written rather than a fixed position. For "empty third line", fewer
        // is empty and the lines after the header are "", Spelt, Teff, matching the file from its
        // third line; for "beyond 1001" the 1000 remaining names are followed directly by Name
        // 1001 to Name 1003.
        QStringList fewer = content.names.mid(1);
        QCOMPARE(TextLines::split(UserIngredientsFile::file().toBytes(fewer, content)).mid(fewer.size() + 1),
            file.mid(names.size() + 1));
    } else {
        QVERIFY(content.keptLines.isEmpty());
    }
}

void TestEditorCore::userFileLoadAndSave()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    NameListFile::Content content;
    content.names << "stale";
    // A missing file reports Missing, clears names left over from before, and is not created by
    // reading.
    QVERIFY(UserIngredientsFile::file().read(content).status == TextLines::ReadResult::Status::Missing);
    QVERIFY(content.names.isEmpty());
    QVERIFY(!QFile::exists(UserIngredientsFile::file().filePath()));

    content.keptLines = { "", "Teff" };
    // keptLines holds the empty separator and Teff, which are written after the names under a
    // fresh header.
    QVERIFY(UserIngredientsFile::file().save({ "Quinoa", "Spelt" }, content).ok);
    QFile file(UserIngredientsFile::file().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("My Ingredients\nQuinoa\nSpelt\n\nTeff\n"));
    QVERIFY(UserIngredientsFile::file().read(content).ok());
    QCOMPARE(content.names, (QStringList { "Quinoa", "Spelt" }));
    QCOMPARE(content.keptLines, (QByteArrayList { "", "Teff" }));
    // Puts the data folder back, so later tests see the default location.
    DataFolder::resetToDefault();
}

void TestEditorCore::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("letters digits spaces") << "Leek Soup 2" << false << true;
    // Two spaces are not blank, while one space and the empty name are; spaces alone still pass
    // the character check.
    QTest::newRow("two spaces") << "  " << false << true;
    QTest::newRow("one space") << " " << true << true;
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("accented") << QString::fromUtf8("Crème Brûlée") << false << false;
    QTest::newRow("hyphen") << "Stir-fry" << false << false;
    QTest::newRow("apostrophe") << "Mum's Pie" << false << false;
    QTest::newRow("tab") << "Leek\tSoup" << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    // The '*' that marks category rows is not a name character.
    QTest::newRow("category marker") << "* Soups" << false << false;
}

void TestEditorCore::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, blank);
    QFETCH(bool, allowed);
    QCOMPARE(ItemRules::isBlankName(name), blank);
    QCOMPARE(ItemRules::hasOnlyNameCharacters(name), allowed);
}

void TestEditorCore::fileNamesStayInsideTheDataFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("item name") << "Leek Soup" << true;
    // Category text with '*' may still name a file, although it fails the name rule above.
    QTest::newRow("category text") << "* Soups" << true;
    QTest::newRow("slash") << "../outside" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("control character") << "Leek\nSoup" << false;
    QTest::newRow("empty") << "" << false;
    // The app's own data file names are refused in any letter case.
    QTest::newRow("catalogue file") << "MealChoices" << false;
    QTest::newRow("catalogue file, other case") << "mealchoices" << false;
    QTest::newRow("ingredients file") << "MyIngredients" << false;
    QTest::newRow("calendar notes") << "VorelloCalData" << false;
}

void TestEditorCore::fileNamesStayInsideTheDataFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(ItemRules::mayNameFiles(name), usable);
}

QTEST_GUILESS_MAIN(TestEditorCore)
#include "tst_editorcore.moc"

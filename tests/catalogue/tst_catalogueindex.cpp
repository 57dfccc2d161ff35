/*
 * Checks the search index with no windows. SearchWords::words folds text into lower-case words
 * without accents. CatalogueIndex::find matches a query against rows and item texts that are set
 * directly, and refresh reads item files and notes from a temporary data folder. In finds, setRows
 * gives the catalogue rows and setItems gives the texts of each named item; find returns the rows
 * shown and the item count, and reasons explains each row. readsOnlyWhatChanged points DataFolder
 * at its own folder, uses the index's stamps to check which files are read again, and resets the
 * folder at the end.
 */
#include "catalogue/CatalogueIndex.h"
#include "catalogue/SearchWords.h"
#include "storage/DataFolder.h"
#include "storage/NotesFolder.h"

#include <QRegularExpression>
#include <QtTest>

// What find finds, without windows: the folding of words, the rules of matching and the reading
// of the item files and notes.
class TestCatalogueIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folds_data();
    void folds();
    void finds_data();
    void finds();
    void readsOnlyWhatChanged();

private:
    // Builds an item's texts for the tests. The note is kept only as its folded words, so note
    // matching works on those words.
    static ItemTexts item(const QString& name, const QStringList& ingredients, const QString& note = {});
    // Turns the row numbers returned by find into the row texts they point at.
    static QStringList texts(const CatalogueIndex& index, const QVector<int>& rows);
};

void TestCatalogueIndex::folds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Folding lower-cases each word and drops its accents: "Crème Brûlée" gives creme and brulee.
    QTest::newRow("case and accents") << "Cr\u00e8me Br\u00fbl\u00e9e" << QStringList { "creme", "brulee" };
    // Letters that have no separate accent are spelled out: ß as ss, Æ as ae, ø as o.
    QTest::newRow("sharp s, ae, o with stroke")
        << "Stra\u00dfe \u00c6BLE Sm\u00f8rrebr\u00f8d" << QStringList { "strasse", "aeble", "smorrebrod" };
    // Compatibility forms are broken down: the fi ligature becomes f and i, and full-width letters
    // become plain ones.
    QTest::newRow("ligature and full-width") << "\ufb01ne \uff21\uff22" << QStringList { "fine", "ab" };
    QTest::newRow("vocabulary family")
        << "Baking - Flour - All Purpose" << QStringList { "baking", "flour", "all", "purpose" };
    // Anything that is not a letter or a digit splits words, so "1/2" gives 1 and 2, and "o'brien"
    // gives o and brien.
    QTest::newRow("digits and punctuation")
        << "1/2 cup (U.S.) o'brien" << QStringList { "1", "2", "cup", "u", "s", "o", "brien" };
    // Han characters stay as they are; Cyrillic is only lower-cased.
    QTest::newRow("other scripts stay")
        << "\u756a\u8304 \u0421\u0423\u041f" << QStringList { "\u756a\u8304", "\u0441\u0443\u043f" };
    // Separators alone give no words at all, not one empty word.
    QTest::newRow("nothing but separators") << " - , ; " << QStringList {};
}

void TestCatalogueIndex::folds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(SearchWords::words(text), words);
}

ItemTexts TestCatalogueIndex::item(const QString& name, const QStringList& ingredients, const QString& note)
{
    ItemTexts texts;
    texts.name = name;
    texts.ingredients = ingredients;
    texts.noteWords = SearchWords::words(note);
    return texts;
}

QStringList TestCatalogueIndex::texts(const CatalogueIndex& index, const QVector<int>& rows)
{
    QStringList shown;
    for (const int row : rows)
        shown.append(index.rows().at(row));
    return shown;
}

void TestCatalogueIndex::finds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("reasons"); // of each row shown

    // A category row comes along with a matching item but has no reason of its own, so its reason
    // is an empty string.
    QTest::newRow("part of a name") << "pea" << QStringList { "* Soups", "Pea Soup" }
                                    << QStringList { "", "name: Pea Soup" };
    // A word that matches a category shows the category and every item under it, once for each
    // time the item is listed, so Tomato Soup appears twice.
    QTest::newRow("category finds its items and itself")
        << "soups" << QStringList { "* Soups", "Tomato Soup", "Pea Soup", "Tomato Soup" }
        << QStringList { "category: Soups", "category: Soups", "category: Soups", "category: Soups" };
    QTest::newRow("a category without items")
        << "empty" << QStringList { "* Empty" } << QStringList { "category: Empty" };
    // Flatbread sits before any category, so it is shown without one.
    QTest::newRow("ingredient family") << "flour" << QStringList { "Flatbread", "* Breads", "Soda Bread" }
                                       << QStringList { "ingredient: Baking - Flour - Whole Wheat", "",
                                              "ingredient: Baking - Flour - All Purpose" };
    // Each word may match in a different place, and the reasons for one row are joined by line
    // ends.
    QTest::newRow("words from different places")
        << "bread buttermilk overnight" << QStringList { "* Breads", "Soda Bread" }
        << QStringList { "category: Breads",
               "name: Soda Bread\ningredient: Dairy - Buttermilk\nrecipe note" };
    QTest::newRow("an item listed twice is shown twice")
        << "tomato" << QStringList { "* Soups", "Tomato Soup", "Tomato Soup" }
        << QStringList { "", "name: Tomato Soup", "name: Tomato Soup" };
    QTest::newRow("one word matching nowhere") << "soup xyz" << QStringList {} << QStringList {};
    // The hyphen splits the query into two words, and both are found in one ingredient.
    QTest::newRow("hyphenated query") << "all-purpose" << QStringList { "* Breads", "Soda Bread" }
                                      << QStringList { "", "ingredient: Baking - Flour - All Purpose" };
    // An item must hold every word: the items under Soups lack "breads", and Soda Bread lacks
    // "soup".
    QTest::newRow("category name is not an item's name") << "breads soup" << QStringList {} << QStringList {};
}

void TestCatalogueIndex::finds()
{
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, reasons);
    CatalogueIndex index;
    index.setRows({ "Flatbread", "* Soups", "Tomato Soup", "Pea Soup", "Tomato Soup", "* Empty", "* Breads",
        "Soda Bread" });
    index.setItems({ item("Flatbread", { "Baking - Flour - Whole Wheat" }),
        item("Tomato Soup", { "Produce - Tomatoes" }),
        item("Pea Soup", { "Produce - Peas" }, "Cook the peas."),
        item("Soda Bread", { "Baking - Flour - All Purpose", "Dairy - Buttermilk" }, "Rest overnight.") });
    // itemCount counts item rows, duplicates included: Flatbread, Tomato Soup twice, Pea Soup and
    // Soda Bread make 5 of the 8 rows.
    QCOMPARE(index.itemCount(), 5);
    const CatalogueIndex::Found found = index.find(query);
    QCOMPARE(texts(index, found.rows), rows);
    // found.items must equal the number of rows shown that are not categories, that is, rows that
    // do not start with "* ".
    QCOMPARE(found.items, int(rows.size() - rows.filter(QRegularExpression("^\\* ")).size()));
    QStringList shownReasons;
    for (const int row : found.rows)
        shownReasons.append(index.reasons(row, query));
    QCOMPARE(shownReasons, reasons);
}

void TestCatalogueIndex::readsOnlyWhatChanged()
{
    QTemporaryDir data;
    // Points every data-folder path at the temporary folder. The path is reset at the end so that
    // later code sees the default again.
    DataFolder::setPath(data.path());
    QVERIFY(QDir(data.path()).mkdir(NotesFolder::name()));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Stew's file has an empty line, and the text after that line must not be searched.
    write(data.filePath("vorello-Stew.plist"), "Stew\t4\nMeat - Beef\t1\tlb\n\nAfter the empty line\t1\t\n");
    write(data.filePath("vorello-Toast.plist"), "Toast\t1\nBread\t2\tea\n");
    // A note with CRLF line ends still splits into words, so both "butter" and "serve" find it.
    write(NotesFolder::notePath("Toast"), "Butter while hot.\r\nServe.");

    CatalogueIndex index;
    // A row that names no file of its own is left alone.
    index.setRows({ "Stew", "Toast", "* Sides", "../Toast", "Gone" });
    index.refresh();
    // "Gone" has no file but is still an item of the index, while "../Toast" is not an item.
    QVERIFY(index.hasItem("Stew") && index.hasItem("Toast") && index.hasItem("Gone"));
    QVERIFY(!index.hasItem("../Toast"));
    QCOMPARE(texts(index, index.find("beef").rows), QStringList { "Stew" });
    QCOMPARE(texts(index, index.find("after").rows), QStringList {}); // planning stops at the empty line
    QCOMPARE(texts(index, index.find("butter serve").rows), QStringList { "Toast" });

    // Nothing changed: nothing is read again.
    QVERIFY(ItemTexts::readChanged(index.itemNames(), index.stamps()).isEmpty());
    // Written over in place, a note made, a file made: read again.
    write(data.filePath("vorello-Stew.plist"), "Stew\t4\nMeat - Lamb\t1\tlb\n");
    // Gone now gets a note, its first file.
    write(NotesFolder::notePath("Gone"), "Now here.");
    // readChanged compares each item's files with the stamps from the last refresh and returns
    // only the items whose files differ.
    const QVector<ItemTexts> changed = ItemTexts::readChanged(index.itemNames(), index.stamps());
    QStringList names;
    for (const ItemTexts& texts : changed)
        names.append(texts.name);
    QCOMPARE(names, (QStringList { "Stew", "Gone" }));
    // readChanged only reports what changed; refresh is what brings the new texts into the index.
    index.refresh();
    QCOMPARE(texts(index, index.find("beef").rows), QStringList {});
    QCOMPARE(texts(index, index.find("lamb").rows), QStringList { "Stew" });
    // Gone sits under "* Sides", so its category row comes along with it.
    QCOMPARE(texts(index, index.find("here").rows), (QStringList { "* Sides", "Gone" }));
    DataFolder::resetToDefault();
}

QTEST_GUILESS_MAIN(TestCatalogueIndex)
#include "tst_catalogueindex.moc"

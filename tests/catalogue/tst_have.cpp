/*
 * Checks how HaveList reads and writes the have-list file, and how HaveRanking judges what a menu
 * item lacks. init points DataFolder at one temporary folder. cleanup deletes the file, clears
 * UnreadableFiles and restores the default folder, so no test sees another's file. The file tests
 * write and read raw bytes through helpers, so they can compare the file exactly after a load and
 * a save. The ranking tests build a HaveRanking from entries and lower-cased staple names, assess
 * an item's feeds and rows, and compare the missing names, the count not compared, the rank order
 * and the tooltip.
 */
#include "catalogue/HaveList.h"
#include "catalogue/HaveRanking.h"
#include "storage/DataFolder.h"
#include "storage/UnreadableFiles.h"

#include <QtTest>

using Rows = QVector<IngredientRow>;
using Entries = QVector<HaveList::Entry>;

// The have-list file, and what each menu item lacks of what the user has.
class TestHave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileKeepsWhatItDoesNotRead();
    void foreignFileIsNeverWrittenOver();
    void missing_data();
    void missing();
    void rankedByMissingInCatalogueOrder();
    void toolTipNamesAmounts();

private:
    // One folder serves every test in the run; cleanup deletes the have-list file in it, so each
    // test starts without one.
    QTemporaryDir m_dir;
};

namespace {

QByteArray fileBytes()
{
    QFile file(HaveList::file().filePath());
    // A file that can't be opened reads as empty bytes, so a missing file compares like an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QByteArray& bytes)
{
    QFile file(HaveList::file().filePath());
    // On failure QVERIFY returns only from this helper; the test is marked failed, but its caller
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps only the ingredient names, in the order assess gave them, so the data rows compare which
// ingredients are short and not by how much.
QStringList names(const QVector<HaveRanking::Shortfall>& missing)
{
    QStringList names;
    for (const HaveRanking::Shortfall& shortfall : missing)
        names.append(shortfall.ingredient);
    return names;
}

} // namespace

void TestHave::init()
{
    // From here on, every HaveList::file() path in the test resolves into the temporary folder.
    DataFolder::setPath(m_dir.path());
}

void TestHave::cleanup()
{
    QFile::remove(HaveList::file().filePath());
    UnreadableFiles::clear();
    DataFolder::resetToDefault();
}

void TestHave::fileKeepsWhatItDoesNotRead()
{
    // A byte-order mark, CRLF and LF endings, a line of another tag, a field after the unit from
    // a newer Vorello, an amount that is not a number, a Latin-1 line, no end on the last line.
    const QByteArray original = "\xEF\xBB\xBFVorello Have\r\n"
                                "Have\tFlour\t500\tgram\r\n"
                                "Shelf\tpantry\n"
                                "Have\tMilk\t1.5\tcup\topened\r\n"
                                "Have\tEggs\tsome\tea\r\n"
                                "Have\tCaf\xe9\r\n"
                                "Have\tSalt";
    writeFile(original);
    HaveList list;
    // The header line makes the file readable. A name-only line loads with no amount or unit. An
    // amount that isn't a number drops its unit too, as Eggs shows. The field after the unit and
    // the Shelf line are not entries, and the Latin-1 line keeps its character.
    QCOMPARE(list.load(), TaggedLinesFile::ReadStatus::Ok);
    QCOMPARE(list.entries(),
        (Entries { { "Flour", "500", "gram" }, { "Milk", "1.5", "cup" }, { "Eggs", "", "" },
            { QString::fromLatin1("Caf\xe9"), "", "" }, { "Salt", "", "" } }));
    QVERIFY(list.save().ok);
    // Unchanged, save gives back the same bytes: the byte-order mark, the mixed line ends, the
    // Shelf line and the unended last line.
    QCOMPARE(fileBytes(), original);

    // Setting what is there changes nothing; a change rewrites its own line only, keeping its
    // end and the newer field; a new ingredient ends as the header does; removing takes every
    // line of the name, in any letter case.
    list.set({ "flour", "500", "gram" });
    list.set({ "Milk", "2", "cup" });
    list.set({ "Butter", "250", "gram" });
    // An amount that isn't a number is written as the name alone, as the expected "Have\tRice"
    // line shows.
    list.set({ "Rice", "lots", "kg" });
    // Salt's line had no end; with it gone, the two new lines follow Café, each ending in CRLF
    // like the header.
    list.remove("SALT");
    QVERIFY(list.save().ok);
    QCOMPARE(fileBytes(),
        QByteArray("\xEF\xBB\xBFVorello Have\r\n"
                   "Have\tFlour\t500\tgram\r\n"
                   "Shelf\tpantry\n"
                   "Have\tMilk\t2\tcup\topened\r\n"
                   "Have\tEggs\tsome\tea\r\n"
                   "Have\tCaf\xe9\r\n"
                   "Have\tButter\t250\tgram\r\n"
                   "Have\tRice\r\n"));
    HaveList again;
    QCOMPARE(again.load(), TaggedLinesFile::ReadStatus::Ok);
    // Flour, Milk, Eggs, Café, Butter and Rice: the rewritten file loads back as six entries.
    QCOMPARE(again.entries().size(), 6);
}

void TestHave::foreignFileIsNeverWrittenOver()
{
    // The first line is not the header, so the file is Foreign even though its second line looks
    // like an entry. Nothing loads, save fails, the bytes stay, and the message names the file.
    const QByteArray foreign = "Shopping notes\nHave\tFlour\n";
    writeFile(foreign);
    HaveList list;
    QCOMPARE(list.load(), TaggedLinesFile::ReadStatus::Foreign);
    QVERIFY(list.entries().isEmpty());
    list.set({ "Milk", "", "" });
    QVERIFY(!list.save().ok);
    QCOMPARE(fileBytes(), foreign);
    QVERIFY(HaveList::file().unreadableMessage().contains("vorello-Have.txt"));
}

void TestHave::missing_data()
{
    // Each row gives the item's feeds and rows, the list, the staples in any case, the names
    // expected missing in the item's order, and how many rows could not be compared.
    QTest::addColumn<QString>("feeds");
    QTest::addColumn<Rows>("item");
    QTest::addColumn<Entries>("have");
    QTest::addColumn<QStringList>("staples");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<int>("notCompared");

    const Rows flour500g { { "Flour", "500", "gram" } };
    QTest::newRow("not had") << "4" << flour500g << Entries {} << QStringList {} << QStringList { "Flour" }
                             << 0;
    QTest::newRow("no amount: there")
        << "4" << flour500g << Entries { { "flour", "", "" } } << QStringList {} << QStringList {} << 0;
    // The staple is given as SALT and the row as Salt; with no list entry at all, salt still
    // counts as there.
    QTest::newRow("staple") << "4" << Rows { { "Salt", "1", "tsp" } } << Entries {} << QStringList { "SALT" }
                            << QStringList {} << 0;
    // A staple counts as there even when the list holds less of it: 1 tsp at hand against 3 tsp
    // needed.
    QTest::newRow("a staple with an amount on the list too: there")
        << "4" << Rows { { "Salt", "3", "tsp" } } << Entries { { "Salt", "1", "tsp" } }
        << QStringList { "Salt" } << QStringList {} << 0;
    // The need is met at 500 exactly: 499.99 gram is short, while 500 and 750 are not.
    QTest::newRow("below") << "4" << flour500g << Entries { { "Flour", "499.99", "gram" } } << QStringList {}
                           << QStringList { "Flour" } << 0;
    QTest::newRow("at") << "4" << flour500g << Entries { { "Flour", "500", "gram" } } << QStringList {}
                        << QStringList {} << 0;
    QTest::newRow("above") << "4" << flour500g << Entries { { "Flour", "750", "gram" } } << QStringList {}
                           << QStringList {} << 0;
    // .5 kg converts to 500 gram, equal to the need, while .499 kg is 499 gram and short.
    QTest::newRow("kg against gram: at")
        << "4" << flour500g << Entries { { "Flour", ".5", "kg" } } << QStringList {} << QStringList {} << 0;
    QTest::newRow("kg against gram: below") << "4" << flour500g << Entries { { "Flour", ".499", "kg" } }
                                            << QStringList {} << QStringList { "Flour" } << 0;
    // 1 lb is 453.59237 gram exactly.
    QTest::newRow("lb against gram: a hair below")
        << "4" << Rows { { "Beef", "1", "lb" } } << Entries { { "Beef", "453.59", "gram" } } << QStringList {}
        << QStringList { "Beef" } << 0;
    // 453.6 gram is just over the 453.59237 a pound comes to, so the beef is there; 453.59 gram
    // falls short.
    QTest::newRow("lb against gram: a hair above")
        << "4" << Rows { { "Beef", "1", "lb" } } << Entries { { "Beef", "453.6", "gram" } } << QStringList {}
        << QStringList {} << 0;
    // 16 Tbs make 1 cup, so the need is met exactly.
    QTest::newRow("cup against Tbs: at")
        << "2" << Rows { { "Milk", "1", "cup" } } << Entries { { "Milk", "16", "Tbs" } } << QStringList {}
        << QStringList {} << 0;
    // 1 cup is 236.5882365 ml exactly.
    QTest::newRow("cup against ml: below")
        << "2" << Rows { { "Milk", "1", "cup" } } << Entries { { "Milk", "236.58", "ml" } } << QStringList {}
        << QStringList { "Milk" } << 0;
    // The unit is matched regardless of case: 236.59 ML is over 236.5882365 ml.
    QTest::newRow("cup against ml: above")
        << "2" << Rows { { "Milk", "1", "cup" } } << Entries { { "Milk", "236.59", "ML" } } << QStringList {}
        << QStringList {} << 0;
    // Both milk lines join regardless of case: 1 cup plus 8 Tbs is 1.5 cup, more than the 1.25 cup
    // at hand. The egg without an amount is there.
    QTest::newRow("the item's lines of one ingredient add up")
        << "2" << Rows { { "Milk", "1", "cup" }, { "Egg", "1", "ea" }, { "milk", "8", "Tbs" } }
        << Entries { { "Milk", "1.25", "cup" }, { "Egg", "", "" } } << QStringList {}
        << QStringList { "Milk" } << 0;
    // .5 cup plus 8 Tbs, which is another half cup, make the 1 cup needed.
    QTest::newRow("amounts on the list add up") << "2" << Rows { { "Milk", "1", "cup" } }
                                                << Entries { { "Milk", ".5", "cup" }, { "Milk", "8", "Tbs" } }
                                                << QStringList {} << QStringList {} << 0;
    // Cups are volume and gram is mass, so the row counts as there and one row is reported not
    // compared.
    QTest::newRow("volume against mass: not compared, there")
        << "4" << Rows { { "Flour", "2", "cup" } } << Entries { { "Flour", "100", "gram" } } << QStringList {}
        << QStringList {} << 1;
    // The 2 cup row is set against the 1 cup entry and is short; the 100 gram row has nothing of
    // its kind, so it is the one not compared.
    QTest::newRow("compared in its own kind, the other kind not")
        << "4" << Rows { { "Flour", "2", "cup" }, { "Flour", "100", "gram" } }
        << Entries { { "Flour", "1", "cup" } } << QStringList {} << QStringList { "Flour" } << 1;
    // A dozen is 12 ea, one more than the 11 at hand.
    QTest::newRow("doz against ea: below")
        << "4" << Rows { { "Eggs", "1", "doz" } } << Entries { { "Eggs", "11", "ea" } } << QStringList {}
        << QStringList { "Eggs" } << 0;
    // clove and Clove are one unit despite the case, so 2 is set against 3 and falls short.
    QTest::newRow("a unit of no kind: the same unit compared")
        << "4" << Rows { { "Garlic", "3", "clove" } } << Entries { { "Garlic", "2", "Clove" } }
        << QStringList {} << QStringList { "Garlic" } << 0;
    // clove and bunch belong to no kind and differ, so the row is not compared and counts as
    // there.
    QTest::newRow("a unit of no kind: another unit not compared")
        << "4" << Rows { { "Garlic", "3", "clove" } } << Entries { { "Garlic", "1", "bunch" } }
        << QStringList {} << QStringList {} << 1;
    // A blank unit and an empty one match, so 2 lemons are set against the 3 needed.
    QTest::newRow("no unit against no unit")
        << "4" << Rows { { "Lemons", "3", " " } } << Entries { { "Lemons", "2", "" } } << QStringList {}
        << QStringList { "Lemons" } << 0;
    // Planning reads "1/2" as 1 and rounds to two decimals.
    QTest::newRow("the portion as planning reads it")
        << "4" << Rows { { "Oil", "1/2", "cup" } } << Entries { { "Oil", ".75", "cup" } } << QStringList {}
        << QStringList { "Oil" } << 0;
    // With feeds 0, the 3 cup row is taken as written, above the 2 cup at hand.
    QTest::newRow("feeds 0: the portion as written")
        << "0" << Rows { { "Oil", "3", "cup" } } << Entries { { "Oil", "2", "cup" } } << QStringList {}
        << QStringList { "Oil" } << 0;
    // Leek has no entry, Salt is a staple, and 100 gram of bacon is under 200. So Leek and Bacon
    // are missing, in the item's order.
    QTest::newRow("several missing, in the item's order")
        << "4" << Rows { { "Leek", "1", "ea" }, { "Salt", "1", "tsp" }, { "Bacon", "200", "gram" } }
        << Entries { { "Bacon", "100", "gram" } } << QStringList { "Salt" } << QStringList { "Leek", "Bacon" }
        << 0;
}

void TestHave::missing()
{
    QFETCH(QString, feeds);
    QFETCH(Rows, item);
    QFETCH(Entries, have);
    QFETCH(QStringList, staples);
    // Staple names are lower-cased before HaveRanking gets them, as the SALT row set against the
    // item's Salt requires.
    QSet<QString> stapleKeys;
    for (const QString& staple : staples)
        stapleKeys.insert(staple.toLower());
    const HaveRanking ranking(have, stapleKeys);
    const HaveRanking::Assessment assessment = ranking.assess({ feeds, item });
    QTEST(names(assessment.missing), "missing");
    QTEST(int(assessment.notCompared.size()), "notCompared");
}

void TestHave::rankedByMissingInCatalogueOrder()
{
    const HaveRanking ranking({ { "Flour", "", "" } }, {});
    // Builds an item with 1 cup of each ingredient, with the list holding only Flour without an
    // amount.
    const auto item = [&ranking](const QStringList& ingredients) {
        Rows rows;
        for (const QString& ingredient : ingredients)
            rows.append({ ingredient, "1", "cup" });
        return ranking.assess({ "2", rows });
    };
    const QVector<HaveRanking::Assessment> assessments { item({ "Milk", "Sugar" }), item({ "Flour" }),
        HaveRanking::noFile(), item({ "Flour", "Milk" }), item({}), item({ "Oats" }) };
    // The missing counts are 2, 0, none (no file), 1, 0 and 1. Items with none missing come first,
    // in catalogue order (1, 4), then those with one (3, 5), then two (0), and the item without a
    // file comes last (2).
    QCOMPARE(HaveRanking::rank(assessments), (QVector<int> { 1, 4, 3, 5, 0, 2 }));
}

void TestHave::toolTipNamesAmounts()
{
    // Beef is short, with 750 needed and 500 at hand; Leek has no entry; and flour in gram can't
    // be set against a cup.
    const HaveRanking ranking({ { "Flour", "1", "cup" }, { "Beef", "500", "gram" } }, {});
    const HaveRanking::Assessment assessment = ranking.assess(
        { "4", { { "Leek", "2", "ea" }, { "Beef", "750", "gram" }, { "Flour", "100", "gram" } } });
    // The needed amount is printed with two decimals and the amount at hand as the list holds it.
    // Rows not compared come under their own heading, with both amounts.
    QCOMPARE(HaveRanking::toolTip(assessment),
        QString(
            "Missing:\nLeek\nBeef: 750.00 gram needed, 500 gram at hand\n"
            "Not compared (units of another kind), counted as there:\nFlour: 100.00 gram, 1 cup at hand"));
}

// Runs without a GUI application, as nothing here shows a window.
QTEST_GUILESS_MAIN(TestHave)
#include "tst_have.moc"

/*
 * Checks, without any window, how merged shopping rows are split into a shop's walking order, rows
 * new to the shop and staples. It also checks how a shop's remembered order is updated, and how
 * the parts become table cells and Markdown. The file tests point DataFolder at a temporary
 * directory, write the file's bytes, then load, change and save. They compare the saved bytes, so
 * lines the loader does not understand must come back in their places. names() reduces rows to
 * name/unit labels, and Merged is the already merged list these calls start from.
 */
#include "plan/ShopOrders.h"
#include "plan/ShoppingArrangement.h"
#include "plan/Staples.h"
#include "storage/DataFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QVector<ShoppingRow>;

// The walking orders of shops, the staples and their files, without widgets.
class TestShopOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrange_data();
    void arrange();
    void rememberedOrder_data();
    void rememberedOrder();
    void restaple();
    void cellsRoundTrip();
    void markdown();
    void shopOrdersFileKeepsWhatItDoesNotRead();
    void unreadLinesKeepTheirPlace_data();
    void unreadLinesKeepTheirPlace();
    void shopsAddedRenamedRemoved();
    void foreignOrUnreadableFile();
    void staplesFile();
};

namespace {

// Labels each row as name/unit and drops the quantity, so {"Flour", "2.5", "cup"} becomes
// "Flour/cup"; the two Flour rows of Merged differ only in their unit.
QStringList names(const Rows& rows)
{
    QStringList result;
    for (const ShoppingRow& row : rows)
        result << row.name + '/' + row.unit;
    return result;
}

// The merge's order: by name, then unit.
const Rows Merged { { "Bread", "1.00", "ea" }, { "eggs", "6.00", "ea" }, { "Flour", "2.5", "cup" },
    { "Flour", ".50", "tsp" }, { "Leek", "3.00", "ea" }, { "Salt", ".10", "tsp" },
    { "Zucchini", "1.00", "lb" } };

// A shop orders file with unread lines before the first shop, right after a shop's line, between
// items (an empty one among them) and at the end; a Latin-1 item.
const QByteArray OrdersTop = "Vorello Shop Orders\nNote\tbefore the first shop\n";
// An empty line stands between "Item\tEggs" and "Item\tMilk", the unread line among the items; the
// cases below expect it to stay right after Eggs.
const QByteArray OrdersCorner = "Shop\tCorner Market\nAisle\tfront\nItem\tLeek\nAisle\tCaf\xe9 corner\n"
                                "Item\tFlour\nItem\tEggs\n\nItem\tMilk\n";
// The "Closing" line follows the shop's last item and ends the file, for the case where a line
// after the last item must stay at the end.
const QByteArray OrdersBig = "Shop\tBig Market\nItem\tBread\nItem\tCr\xe8me\nClosing\tat the end\n";

} // namespace

void TestShopOrders::arrange_data()
{
    // Each row gives whether a shop is chosen, the shop's remembered order and the staple names,
    // then the expected name/unit labels of the three parts arrange() returns.
    QTest::addColumn<bool>("shop");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("staples");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QStringList>("newToShop");
    QTest::addColumn<QStringList>("stapleRows");

    // All seven rows of Merged in its order; a shop with an empty order puts every one of them
    // among the new rows.
    const QStringList all { "Bread/ea", "eggs/ea", "Flour/cup", "Flour/tsp", "Leek/ea", "Salt/tsp",
        "Zucchini/lb" };
    QTest::newRow("no shop, no staples: the merge as it is")
        << false << QStringList() << QStringList() << all << QStringList() << QStringList();
    QTest::newRow("a new shop knows nothing")
        << true << QStringList() << QStringList() << QStringList() << all << QStringList();
    // Letter case ignored; one ingredient's rows keep their unit order; names the list does not
    // hold are skipped; the unknown ones follow by name.
    QTest::newRow("known in the shop's order, new by name")
        << true << QStringList { "LEEK", "Milk", "flour", "Eggs" } << QStringList()
        << QStringList { "Leek/ea", "Flour/cup", "Flour/tsp", "eggs/ea" }
        << QStringList { "Bread/ea", "Salt/tsp", "Zucchini/lb" } << QStringList();
    // Butter is a staple but is not on the list, so it yields no row; "salt" and "FLOUR" take Salt
    // and both Flour rows out of the ordered part.
    QTest::newRow("staples apart without a shop")
        << false << QStringList() << QStringList { "salt", "FLOUR", "Butter" }
        << QStringList { "Bread/ea", "eggs/ea", "Leek/ea", "Zucchini/lb" } << QStringList()
        << QStringList { "Flour/cup", "Flour/tsp", "Salt/tsp" };
    // Salt is both in the shop's order and a staple, and the staple wins; the ordered part is
    // Zucchini then Bread, the shop's order rather than name order.
    QTest::newRow("staples apart with a shop")
        << true << QStringList { "Zucchini", "Salt", "Bread" } << QStringList { "salt" }
        << QStringList { "Zucchini/lb", "Bread/ea" }
        << QStringList { "eggs/ea", "Flour/cup", "Flour/tsp", "Leek/ea" } << QStringList { "Salt/tsp" };
    // Neither "Leek " nor "Salt " matches, so Leek falls to the new rows and Salt stays there
    // instead of becoming a staple; only Bread is ordered.
    QTest::newRow("untrimmed: a blank makes another name")
        << true << QStringList { "Leek ", "Bread" } << QStringList { "Salt " } << QStringList { "Bread/ea" }
        << QStringList { "eggs/ea", "Flour/cup", "Flour/tsp", "Leek/ea", "Salt/tsp", "Zucchini/lb" }
        << QStringList();
}

void TestShopOrders::arrange()
{
    QFETCH(bool, shop);
    QFETCH(QStringList, order);
    QFETCH(QStringList, staples);
    // arrange() is given lower-case staple keys, so the test lowers the names first; the shop flag
    // chooses between the order list and a null pointer, which means no shop.
    QSet<QString> keys;
    for (const QString& name : staples)
        keys.insert(name.toLower());
    const ShoppingArrangement::Parts parts
        = ShoppingArrangement::arrange(Merged, shop ? &order : nullptr, keys);
    QTEST(names(parts.ordered), "ordered");
    QTEST(names(parts.newToShop), "newToShop");
    QTEST(names(parts.staples), "stapleRows");
    // The rows themselves travel whole.
    QCOMPARE(parts.ordered.size() + parts.newToShop.size() + parts.staples.size(), Merged.size());
    // Merged.contains() compares whole rows, quantity included, so a row whose quantity or
    // spelling arrange() had changed would fail here.
    for (const Rows* part : { &parts.ordered, &parts.newToShop, &parts.staples })
        for (const ShoppingRow& row : *part)
            QVERIFY(Merged.contains(row));
}

void TestShopOrders::rememberedOrder_data()
{
    QTest::addColumn<QStringList>("previous");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("expected");

    // With no previous order, the shown names are kept with repeats dropped: the second Flour adds
    // nothing.
    QTest::newRow("first time") << QStringList() << QStringList { "Leek", "Flour", "Flour", "Eggs" }
                                << QStringList { "Leek", "Flour", "Eggs" };
    // Milk was not on this list: it stays after Leek, which it followed before; Tea stays first.
    QTest::newRow("names not shown keep their place")
        << QStringList { "Tea", "Leek", "Milk", "Flour", "Eggs", "Butter" }
        << QStringList { "Leek", "Eggs", "Bread", "flour" }
        << QStringList { "Tea", "Leek", "Milk", "Eggs", "Butter", "Bread", "flour" };
    // Old order A x B y, shown b then a: x travels with A and y with B, giving b y a x, and the
    // shown letter case replaces the old one.
    QTest::newRow("moved known names take the ones after them along") << QStringList { "A", "x", "B",
        "y" } << QStringList { "b", "a" } << QStringList { "b", "y", "a", "x" };
    // "a" repeats "A" in the old order and is dropped; the first spelling, "A", stays ahead of B.
    QTest::newRow("repeated names in the old order count once")
        << QStringList { "A", "a", "B" } << QStringList { "B" } << QStringList { "A", "B" };
}

void TestShopOrders::rememberedOrder()
{
    QFETCH(QStringList, previous);
    QFETCH(QStringList, shown);
    // rememberedOrder() takes the previous order and the names as shown now, and returns the new
    // order.
    QTEST(ShoppingArrangement::rememberedOrder(previous, shown), "expected");
}

void TestShopOrders::restaple()
{
    // The three parts are built by hand to follow where each row goes when the staple keys change.
    ShoppingArrangement::Parts parts;
    parts.ordered = { { "Leek", "1", "ea" }, { "Salt", "1", "tsp" }, { "Bread", "1", "ea" } };
    parts.newToShop = { { "Apples", "1", "lb" }, { "Oil", "1", "cup" } };
    parts.staples = { { "Flour", "1", "cup" }, { "Pepper", "1", "tsp" }, { "Tea", "1", "ea" } };
    // The shop's known names, in lower case, tell restaple() whether a freed row returns to the
    // ordered part or to the new rows.
    const QSet<QString> shopKeys { "leek", "salt", "bread", "flour" };
    // Salt and Oil become staples; Flour (known to the shop) and Tea (not) are no longer.
    ShoppingArrangement::restaple(parts, { "salt", "oil", "pepper" }, &shopKeys);
    // Salt leaves the ordered part, and Flour, known to the shop, joins its end.
    QCOMPARE(names(parts.ordered), (QStringList { "Leek/ea", "Bread/ea", "Flour/cup" }));
    // Tea, unknown to the shop, joins the end of the new rows, and Oil has left them.
    QCOMPARE(names(parts.newToShop), (QStringList { "Apples/lb", "Tea/ea" }));
    // Pepper, already a staple, keeps its place first; Salt and Oil follow in the order they were
    // met, ordered rows before new ones.
    QCOMPARE(names(parts.staples), (QStringList { "Pepper/tsp", "Salt/tsp", "Oil/cup" }));
    // Without a shop, a row set free joins the ordered rows.
    ShoppingArrangement::restaple(parts, {}, nullptr);
    // With no staples left and no shop, Pepper, Salt and Oil follow the three ordered rows in
    // their staple order.
    QCOMPARE(names(parts.ordered).mid(3), (QStringList { "Pepper/tsp", "Salt/tsp", "Oil/cup" }));
    QVERIFY(parts.staples.isEmpty());
}

void TestShopOrders::cellsRoundTrip()
{
    const QStringList order { "Leek" };
    // With Leek known and Salt a staple, the parts hold 1 ordered row, 5 new rows and 1 staple.
    // The cells are Leek, the divider at 1, five rows at 2 to 6, the staple heading at 7 and Salt
    // at 8.
    const ShoppingArrangement::Parts parts = ShoppingArrangement::arrange(Merged, &order, { "salt" });
    QSet<int> headings;
    // toCells() writes the indexes of its heading rows into the set passed in; the true argument
    // goes with a chosen shop, which brings the divider.
    const QVector<QStringList> cells = ShoppingArrangement::toCells(parts, true, headings);
    QCOMPARE(headings, (QSet<int> { 1, 7 }));
    // A heading row has text only in its first cell.
    QCOMPARE(cells.at(1), (QStringList { "New to this shop", "", "" }));
    QCOMPARE(cells.at(7), (QStringList { "Check at home", "", "" }));
    QCOMPARE(cells.at(8), (QStringList { "Salt", ".10", "tsp" }));
    // fromCells() needs the heading indexes to tell the parts apart, and must give back the same
    // three parts.
    const ShoppingArrangement::Parts back = ShoppingArrangement::fromCells(cells, headings);
    QCOMPARE(back.ordered, parts.ordered);
    QCOMPARE(back.newToShop, parts.newToShop);
    QCOMPARE(back.staples, parts.staples);

    // No divider without a shop, no heading without staples: the merge's rows alone.
    const QVector<QStringList> plain
        = ShoppingArrangement::toCells(ShoppingArrangement::arrange(Merged, nullptr, {}), false, headings);
    // The set still held {1, 7} from the first call, so toCells() must have emptied it.
    QVERIFY(headings.isEmpty());
    QCOMPARE(plain.size(), Merged.size());
    QCOMPARE(plain.first(), (QStringList { "Bread", "1.00", "ea" }));
}

void TestShopOrders::markdown()
{
    // A heading is marked only by its index in the set passed below, here 2; "Eggs" has no unit
    // and " tsp" starts with a blank.
    const QVector<QStringList> rows { { "Flour", "2.00", "cup" }, { "Eggs", "6.00", "" },
        { "Check at home", "", "" }, { "Salt", ".10", " tsp" } };
    // Each row becomes an unchecked item of quantity, unit and name. An empty unit adds no second
    // space and the unit's leading blank is not kept, so the Salt row reads ".10 tsp Salt". The
    // heading becomes a second-level heading set off by blank lines.
    QCOMPARE(ShoppingArrangement::markdown("Shopping List for Lunch (Corner Market)", rows, { 2 }),
        QString("# Shopping List for Lunch (Corner Market)\n\n"
                "- [ ] 2.00 cup Flour\n"
                "- [ ] 6.00 Eggs\n"
                "\n## Check at home\n\n"
                "- [ ] .10 tsp Salt\n"));
}

void TestShopOrders::shopOrdersFileKeepsWhatItDoesNotRead()
{
    // The temporary directory becomes the data folder, so ShopOrders::file() names a file there;
    // resetToDefault() undoes this at the end.
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    // A newer header, a note before the first shop, a Latin-1 line and an unknown tag inside a
    // shop, CRLF endings.
    const QByteArray original = "Vorello Shop Orders\t2\r\n"
                                "Note\tfrom a newer Vorello\r\n"
                                "Shop\tCorner Market\r\n"
                                "Item\tLeek\r\n"
                                "Aisle\tCaf\xe9 corner\r\n"
                                "Item\tFlour\r\n"
                                "Shop\tBig Market\r\n"
                                "Item\tMilk\r\n";
    {
        QFile file(ShopOrders::file().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // load() reads the file into memory; a header with a trailing field and CRLF endings still
    // give Ok.
    ShopOrders orders;
    QCOMPARE(orders.load(), TaggedLinesFile::ReadStatus::Ok);
    QCOMPARE(orders.shopNames(), (QStringList { "Corner Market", "Big Market" }));
    // order() finds the shop whatever the letter case and returns only its Item names, not the
    // Aisle line.
    QCOMPARE(orders.order("corner market"), (QStringList { "Leek", "Flour" }));

    // Saved unchanged: the same lines, byte for byte, line ends included.
    QVERIFY(orders.save().ok);
    QFile file(ShopOrders::file().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
    file.close();

    // A new order for one shop (Leek, not shown, keeps its place at the start): its unread line
    // stays after the item it followed, the other shop is untouched. Every line keeps its CRLF,
    // and the new one ends as the others do.
    orders.remember("Corner Market", { "Eggs", "Flour" });
    QVERIFY(orders.save().ok);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
        QByteArray("Vorello Shop Orders\t2\r\nNote\tfrom a newer Vorello\r\nShop\tCorner Market\r\n"
                   "Item\tLeek\r\nAisle\tCaf\xe9 corner\r\nItem\tEggs\r\nItem\tFlour\r\nShop\tBig Market\r\n"
                   "Item\tMilk\r\n"));
    DataFolder::resetToDefault();
}

void TestShopOrders::unreadLinesKeepTheirPlace_data()
{
    QTest::addColumn<QString>("change"); // "remember" or "rename"
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QStringList>("names"); // shown, or the new name
    QTest::addColumn<QByteArray>("expected");

    const QByteArray& top = OrdersTop;
    const QByteArray& corner = OrdersCorner;
    const QByteArray& big = OrdersBig;
    // An empty change neither remembers nor renames, so save() must write back exactly the bytes
    // read.
    QTest::newRow("saved unchanged") << QString() << QString() << QStringList() << top + corner + big;

    // An item takes the letter case shown.
    QTest::newRow("same order and a new ingredient")
        << "remember"
        << "corner market" << QStringList { "Leek", "Flour", "eggs", "Milk", "Tea" }
        << top + QByteArray(corner).replace("Item\tEggs", "Item\teggs") + "Item\tTea\n" + big;
    // Each line stays after the item it followed; one after the shop's line stays there.
    const QByteArray moved = "Shop\tCorner Market\nAisle\tfront\nItem\tMilk\nItem\tEggs\n\nItem\tLeek\n"
                             "Aisle\tCaf\xe9 corner\nItem\tFlour\n";
    // Old order Leek, Flour, Eggs, Milk; shown Milk, Eggs, Leek. Flour, not shown, follows Leek,
    // giving Milk, Eggs, Leek, Flour. The empty line stays after Eggs and the second Aisle line
    // after Leek, while "Aisle\tfront" stays below the shop's line.
    QTest::newRow("items moved") << "remember"
                                 << "Corner Market" << QStringList { "Milk", "Eggs", "Leek" }
                                 << top + moved + big;
    // A line after the shop's last item stays at its end.
    QTest::newRow("last shop's items moved")
        << "remember"
        << "Big Market" << QStringList { QString::fromLatin1("Cr\xe8me"), "Bread", "Jam" }
        << top + corner + "Shop\tBig Market\nItem\tCr\xe8me\nItem\tBread\nItem\tJam\nClosing\tat the end\n";
    // Only the shop's own line changes; its items and unread lines stay as they were.
    QTest::newRow("renamed") << "rename"
                             << "Corner Market" << QStringList { "Corner Shop" }
                             << top + QByteArray(corner).replace("Corner Market", "Corner Shop") + big;
}

void TestShopOrders::unreadLinesKeepTheirPlace()
{
    QFETCH(QString, change);
    QFETCH(QString, shop);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    {
        QFile file(ShopOrders::file().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(OrdersTop + OrdersCorner + OrdersBig);
    }
    ShopOrders orders;
    QCOMPARE(orders.load(), TaggedLinesFile::ReadStatus::Ok);
    // change picks the call; any other value, as in the first row, changes nothing before saving.
    if (change == "remember")
        orders.remember(shop, names);
    else if (change == "rename")
        QVERIFY(orders.renameShop(shop, names.first()));
    QVERIFY(orders.save().ok);
    QFile file(ShopOrders::file().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    DataFolder::resetToDefault();
}

void TestShopOrders::shopsAddedRenamedRemoved()
{
    // With no load() and no data folder, the shops live only in memory, and serialise() of
    // content() shows what a save would write.
    ShopOrders orders;
    QVERIFY(orders.addShop("Corner Market"));
    // A name that differs only in letter case is refused.
    QVERIFY(!orders.addShop("corner market"));
    // A name never breaks a line or a field of the file.
    QVERIFY(orders.addShop("Big\tMarket\nNorth"));
    // The tab and the line break each became a blank.
    QCOMPARE(orders.shopNames(), (QStringList { "Corner Market", "Big Market North" }));
    orders.remember("Big Market North", { "Milk" });
    // Renaming onto another shop's name in any letter case is refused, while renaming a shop to
    // its own name in other letters is allowed.
    QVERIFY(!orders.renameShop("Big Market North", "CORNER MARKET"));
    QVERIFY(orders.renameShop("Big Market North", "Big Market"));
    QVERIFY(orders.renameShop("Big Market", "BIG MARKET"));
    // The remembered order moved with both renames.
    QCOMPARE(orders.order("big market"), QStringList { "Milk" });
    QVERIFY(orders.removeShop("corner MARKET"));
    QVERIFY(!orders.removeShop("Nowhere"));
    QCOMPARE(orders.shopNames(), QStringList { "BIG MARKET" });
    // With no file read, lines end with a bare line feed, and the removed shop leaves no line.
    QCOMPARE(ShopOrders::file().serialise(orders.content()),
        QByteArray("Vorello Shop Orders\nShop\tBIG MARKET\nItem\tMilk\n"));
}

void TestShopOrders::foreignOrUnreadableFile()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    ShopOrders orders;
    QCOMPARE(orders.load(), TaggedLinesFile::ReadStatus::Ok); // missing: empty
    QVERIFY(orders.shopNames().isEmpty());
    {
        QFile file(ShopOrders::file().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Something else\nShop\tX\n");
    }
    // A first line other than the expected header makes the file Foreign, and nothing of it is
    // read, not even its Shop line.
    QCOMPARE(orders.load(), TaggedLinesFile::ReadStatus::Foreign);
    QVERIFY(orders.shopNames().isEmpty());
    QVERIFY(ShopOrders::file().unreadableMessage().contains("its first line is not \"Vorello Shop Orders\""));
    // Not written over while the program runs.
    QVERIFY(!orders.save().ok);
    // 22 is the length written: 15 bytes for "Something else" with its line feed and 7 for the
    // Shop line.
    QCOMPARE(QFile(ShopOrders::file().filePath()).size(), qint64(22));
    // Taking away read permission does not stop the open everywhere, so Unreadable is checked only
    // when the second open really failed.
    if (QFile::setPermissions(ShopOrders::file().filePath(), QFileDevice::WriteOwner)
        && !QFile(ShopOrders::file().filePath()).open(QIODevice::ReadOnly))
        QCOMPARE(orders.load(), TaggedLinesFile::ReadStatus::Unreadable);
    // In either case the message names the file.
    QVERIFY(ShopOrders::file().unreadableMessage().contains("vorello-ShopOrders.txt"));
    DataFolder::resetToDefault();
}

void TestShopOrders::staplesFile()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    {
        QFile file(Staples::file().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The empty line and the Kind line are not staples; they must come back unchanged around
        // the edited lines.
        file.write("Vorello Staples\nStaple\tSalt\n\nKind\tpantry\nStaple\tFlour\n");
    }
    Staples staples;
    QCOMPARE(staples.load(), TaggedLinesFile::ReadStatus::Ok);
    QCOMPARE(staples.names(), (QStringList { "Salt", "Flour" }));
    // contains() ignores letter case but not blanks.
    QVERIFY(staples.contains("FLOUR"));
    QVERIFY(!staples.contains("Flour "));
    // Removing a staple drops its line; the Salt line keeps the spelling it was read with.
    staples.setStaple("flour", false);
    staples.setStaple("SALT", true); // already there: no second line
    // A new staple is appended at the end as given, dashes and blanks included.
    staples.setStaple("Spices - Pepper - Black", true);
    QVERIFY(staples.save().ok);
    QFile file(Staples::file().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
        QByteArray("Vorello Staples\nStaple\tSalt\n\nKind\tpantry\nStaple\tSpices - Pepper - Black\n"));
    // keys() are the staple names in lower case, the form arrange() and restaple() compare with.
    QCOMPARE(staples.keys(), (QSet<QString> { "salt", "spices - pepper - black" }));
    DataFolder::resetToDefault();
}

// Creates only a core application, which is enough for files and no widgets.
QTEST_GUILESS_MAIN(TestShopOrders)
#include "tst_shoporders.moc"

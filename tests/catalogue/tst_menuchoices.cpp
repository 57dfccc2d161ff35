/*
 * Exercises the main catalogue window, MenuChoices, on the real app against its catalogue file.
 * init and cleanup set the app environment up and tear it down for every test. start launches the
 * app and waits until the window is shown and start-up has finished. The tests write the file
 * first, then check the buttons and list settings, how category rows look, how rows after an empty
 * line are kept, large and odd files, reordering, selection, and saves that fail or must give back
 * the same bytes.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/MenuChoices.h"
#include "platform/RowTableView.h"
#include "storage/DataFolder.h"

#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

class TestMenuChoices : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void controlsAsTabled();
    void loadsRowsInOrderWithOrangeCategories();
    void rowsAfterAnEmptyLineAreKept_data();
    void rowsAfterAnEmptyLineAreKept();
    void tenThousandRowsLoadWhole();
    void reorderThenQuitWritesNewOrder();
    void multipleSelection();
    void failedWriteKeepsOldFileAndTellsUser();
    void missingDataFolderIsCreated();
    void oddBytesInTheFileKeepTheRestIntact();
    void keptLinesGoBackByteForByte();
    void veryLongRowShowsItsStart();

private:
    MenuChoices* start();
};

void TestMenuChoices::init()
{
    setUpApp();
}

void TestMenuChoices::cleanup()
{
    tearDownApp();
}

MenuChoices* TestMenuChoices::start()
{
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    // The QTest check macros return from the enclosing function, so they sit in a void lambda
    // while start returns the window.
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY(m_app->startUpDone()); // the hidden windows come after the first paint
    }();
    return main;
}

void TestMenuChoices::controlsAsTabled()
{
    MenuChoices* main = start();
    // Each entry is an object name and its caption, listed in the left-to-right order of the
    // buttons.
    const QStringList captions { "AddItem=Add Menu Item", "EditItem=Edit Menu Item",
        "DeleteItem=Delete Menu Item", "PlanMeals=Plan Meals", "AddCategory=Add Category",
        "EditCategory=Edit Category", "DeleteCategory=Delete Category", "Kagi=Support Tellwick" };
    QPushButton* previous = nullptr;
    for (const QString& entry : captions) {
        const QString name = entry.section('=', 0, 0);
        auto* button = main->findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->text(), entry.section('=', 1));
        QVERIFY(button->font().bold());
        // AddCategory starts the second row of buttons below the list, so it isn't placed against
        // the button before it.
        if (previous && name != "AddCategory")
            QVERIFY(button->x() > previous->x());
        previous = button;
    }
    auto* list = main->findChild<RowTableView*>("MenuItemChoices");
    QVERIFY(list);
    QVERIFY(main->findChild<QPushButton*>("PlanMeals")->y() < list->y());
    // The category buttons sit below the list's bottom edge, while the item buttons sit above its
    // top.
    QVERIFY(main->findChild<QPushButton*>("AddCategory")->y() > list->y() + list->height() - 1);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The window has no close button.
    QVERIFY(!main->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!main->findChild<QTimer*>("Timer1")); // the keyboard commands need no polling
}

void TestMenuChoices::loadsRowsInOrderWithOrangeCategories()
{
    // A row of "* " with nothing after it still counts as a category.
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "* Soups", "Leek Soup", "* ", "Stew" });
    MenuChoices* main = start();
    QCOMPARE(main->catalogue()->columnTexts(0), (QStringList { "* Soups", "Leek Soup", "* ", "Stew" }));

    RowTableView* list = main->MenuItemChoices();
    // Cleared so that no selection colour covers the pixels sampled below.
    list->clearSelection();
    const QImage image = list->viewport()->grab().toImage();
    auto background = [&](int row) {
        const int y = list->rowViewportPosition(row) + list->rowHeight(row) / 2;
        // Samples each row's vertical middle 4 pixels from the viewport's right edge, away from
        // the text.
        return image.pixelColor(list->viewport()->width() - 4, y);
    };
    // Category rows 0 and 2 are orange, and the item between them is white.
    QCOMPARE(background(0), QColor(255, 128, 0));
    QCOMPARE(background(1), QColor(255, 255, 255));
    QCOMPARE(background(2), QColor(255, 128, 0));
    QVERIFY(main->catalogue()->data(main->catalogue()->index(0, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!main->catalogue()->data(main->catalogue()->index(1, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMenuChoices::rowsAfterAnEmptyLineAreKept_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("kept");
    // 1003 items after the header, past 1000 rows.
    QStringList big { "Meal Choices" };
    for (int i = 0; i < 1003; ++i)
        big << QString("Item %1").arg(i);
    // A is shown, while B and C after the empty line are kept unshown.
    QTest::newRow("after an empty line") << QStringList { "Meal Choices", "A", "", "B", "C" } << 1 << 2;
    QTest::newRow("beyond 1000, all shown") << big << 1003 << 0;
    // All 1003 items show, and the 2 rows after the empty line are kept.
    QTest::newRow("beyond 1000, then an empty line") << (big + QStringList { "", "B", "C" }) << 1003 << 2;
}

void TestMenuChoices::rowsAfterAnEmptyLineAreKept()
{
    QFETCH(QStringList, file);
    QFETCH(int, shown);
    QFETCH(int, kept);
    m_env->writeLines("vorello-MealChoices.plist", file);
    MenuChoices* main = start();
    QCOMPARE(main->rowCount(), shown);
    if (kept > 0) {
        // The message may come after start returns, so it is waited for.
        QTRY_COMPARE(m_env->messages().messages().size(), 1);
        QCOMPARE(m_env->messages().messages().first(),
            QString("The catalogue file holds %1 more row(s) after an empty line, which ends the list. "
                    "Vorello keeps them in the file unchanged.")
                .arg(kept));
    } else {
        // Gives a late message time to arrive before checking that there is none.
        QTest::qWait(20);
        QVERIFY(m_env->messages().messages().isEmpty());
    }

    main->removeRow(0);
    QVERIFY(main->SaveMealChoices());
    QStringList expected = file;
    expected.removeAt(1);
    // Only the first row's line goes, at index 1 after the header; the empty line and the kept
    // rows are written back.
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"), expected);
}

void TestMenuChoices::tenThousandRowsLoadWhole()
{
    // 1,000 categories of 9 items each, as a large import leaves the catalogue.
    QStringList rows;
    // 1,000 categories of 1 + 9 rows each make 10,000 rows, and row 9,999 is item 999 × 9 + 8 =
    // 8999.
    for (int category = 0; category < 1000; ++category) {
        rows << QString("* Category %1").arg(category);
        for (int item = 0; item < 9; ++item)
            rows << QString("Menu Item %1").arg(category * 9 + item);
    }
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + rows);
    MenuChoices* main = start();
    QCOMPARE(main->rowCount(), 10000);
    QCOMPARE(main->rowText(9999), QString("Menu Item 8999"));

    // Scrolled to the end, the last row is shown and taken by a click.
    RowTableView* list = main->MenuItemChoices();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QRect last = list->visualRect(main->catalogue()->index(9999, 0));
    // Scrolled to the maximum, the last row lies whole inside the viewport.
    QVERIFY(list->viewport()->rect().contains(last));
    QCOMPARE(list->indexAt(last.center()).data().toString(), QString("Menu Item 8999"));
    // Clicks the row's center, so the selection comes from a real click, not from an index.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    QCOMPARE(main->selectedRow(), 9999);
    QCOMPARE(main->selectedMenuItems(), QStringList("Menu Item 8999"));

    // Moved to the top, it reaches the file with every other row on quitting.
    list->moveSelectedRowsTo(0);
    m_app->quit();
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        (QStringList { "Meal Choices", "Menu Item 8999" } + rows.mid(0, 9999)));
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestMenuChoices::reorderThenQuitWritesNewOrder()
{
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "A", "B", "C", "D" });
    MenuChoices* main = start();
    main->MenuItemChoices()->selectOnly(0);
    // A at 0 moved to 3 lands before D, so the target counts positions before A is taken out.
    main->MenuItemChoices()->moveSelectedRowsTo(3);
    QCOMPARE(main->catalogue()->columnTexts(0), (QStringList { "B", "C", "A", "D" }));
    // Nothing is saved by the move itself.
    QCOMPARE(
        m_env->readLines("vorello-MealChoices.plist"), (QStringList { "Meal Choices", "A", "B", "C", "D" }));
    // Quitting is what writes the new order.
    m_app->quit();
    QCOMPARE(
        m_env->readLines("vorello-MealChoices.plist"), (QStringList { "Meal Choices", "B", "C", "A", "D" }));
}

void TestMenuChoices::multipleSelection()
{
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "A", "B", "C", "D" });
    MenuChoices* main = start();
    RowTableView* list = main->MenuItemChoices();
    auto clickRow = [list](int row, Qt::KeyboardModifiers modifiers) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    clickRow(3, Qt::NoModifier);
    // Ctrl adds row 1 to row 3, and selectedRow then gives 1.
    clickRow(1, Qt::ControlModifier);
    QCOMPARE(list->selectedRows(), (QList<int> { 1, 3 }));
    QCOMPARE(main->selectedRow(), 1);
    QVERIFY(!main->isRowSelected(2));
    // Shift-click on row 0 with rows 1 and 3 selected; selectedRow then gives 0.
    clickRow(0, Qt::ShiftModifier);
    QCOMPARE(main->selectedRow(), 0);
}

void TestMenuChoices::failedWriteKeepsOldFileAndTellsUser()
{
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "A" });
    MenuChoices* main = start();
    // 200 rows of about 30 bytes each make the file far larger than the 1024-byte limit set below.
    for (int i = 0; i < 200; ++i)
        main->insertRow(i, QString("A long enough name for row %1").arg(i));

    // Files may not grow beyond 1 KiB, as if the disk were full: the write fails.
    rlimit original {};
    getrlimit(RLIMIT_FSIZE, &original);
    // A write past the file-size limit raises SIGXFSZ, which would end the process; with the
    // signal ignored, the write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    small.rlim_cur = 1024;
    // Only the soft limit drops; setting it back needs no privilege, since the hard limit is
    // unchanged.
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = main->SaveMealChoices();
    // The limit and the handler come back at once, so later writes in this test and in cleanup are
    // not held back.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved);
    // The old file is left as it was.
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"), (QStringList { "Meal Choices", "A" }));
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains("vorello-MealChoices.plist"));
    // Only these two files remain in the folder, so no temporary file is left over.
    QCOMPARE(QDir(m_env->dataPath()).entryList(QDir::Files),
        (QStringList { "vorello-MealChoices.plist", "vorello-MyIngredients.plist" }));

    // A folder standing where the file must go: refused as well, the folder untouched.
    QFile::remove(m_env->filePath("vorello-MealChoices.plist"));
    // A folder with content now stands at the catalogue's path.
    QVERIFY(QDir().mkpath(m_env->filePath("vorello-MealChoices.plist/keep")));
    QVERIFY(!main->SaveMealChoices());
    QCOMPARE(m_env->messages().messages().size(), 2);
    // The second failure adds a second message, and the folder's content survives.
    QVERIFY(QFileInfo(m_env->filePath("vorello-MealChoices.plist/keep")).isDir());
}

void TestMenuChoices::missingDataFolderIsCreated()
{
    const QString nested = m_env->filePath("not/yet");
    // Points the app at a folder two levels deep that does not exist yet.
    DataFolder::setPath(nested);
    MenuChoices* main = start();
    QCOMPARE(main->rowCount(), 0);
    // Start creates the folders and an empty catalogue file.
    QVERIFY(QFile::exists(nested + "/vorello-MealChoices.plist"));
}

void TestMenuChoices::oddBytesInTheFileKeepTheRestIntact()
{
    // Not UTF-8 (an old Latin-1 line), a NUL, a very long line and CRLF ends. Unchanged, the
    // file is written back as it was.
    static const char head[] = "Meal Choices\r\nCr\xe8me Br\xfbl\xe9"
                               "e\r\nNul\0Row\r\n";
    const QByteArray longRow(300000, 'x');
    const QByteArray file = QByteArray(head, sizeof head - 1) + longRow + "\r\nLast\r\n";
    m_env->writeFile("vorello-MealChoices.plist", file);
    MenuChoices* main = start();
    // The four rows are the Latin-1 line, the one with the NUL, the 300,000-byte line and Last.
    QCOMPARE(main->rowCount(), 4);
    // The line that isn't UTF-8 is read as Latin-1.
    QCOMPARE(main->rowText(0), QString::fromUtf8("Crème Brûlée"));
    QVERIFY(main->SaveMealChoices());
    // Unchanged, save gives back every byte, the CRLF ends included.
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist"), file);

    // With a row changed, the rows left as they were keep their bytes; line ends become LF.
    main->setRowText(3, "Changed");
    QVERIFY(main->SaveMealChoices());
    static const char savedHead[] = "Meal Choices\nCr\xe8me Br\xfbl\xe9"
                                    "e\nNul\0Row\n";
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist"),
        QByteArray(savedHead, sizeof savedHead - 1) + longRow + "\nChanged\n");
}

void TestMenuChoices::keptLinesGoBackByteForByte()
{
    // Lines after an empty line are kept unshown: one not UTF-8, one with a byte-order mark at
    // its start; a shown row has a byte-order mark too. Only the file's own first one is dropped.
    const QByteArray file = "\xef\xbb\xbfMeal Choices\n\xef\xbb\xbf* Soups\nLeek Soup\nBread\n\n"
                            "Caf\xe9 au lait\n\xef\xbb\xbfTea\n";
    m_env->writeFile("vorello-MealChoices.plist", file);
    MenuChoices* main = start();
    QCOMPARE(main->rowCount(), 3);
    QCOMPARE(main->rowText(0), QChar(0xFEFF) + QString("* Soups"));
    // Removes Bread; the empty line and the two kept lines after it go back byte for byte.
    main->removeRow(2);
    QVERIFY(main->SaveMealChoices());
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist"),
        QByteArray("Meal Choices\n\xef\xbb\xbf* Soups\nLeek Soup\n\nCaf\xe9 au lait\n\xef\xbb\xbfTea\n"));
}

void TestMenuChoices::veryLongRowShowsItsStart()
{
    // A row of 10 × 1024 × 1024 bytes.
    const QByteArray longRow(10 * 1024 * 1024, 'x');
    m_env->writeFile("vorello-MealChoices.plist", "Meal Choices\nSoup\n" + longRow + "\n");
    MenuChoices* main = start();
    // The row's text keeps its full length; only what the view displays is cut to
    // CatalogueModel::ShownLength.
    QCOMPARE(main->rowText(1).size(), longRow.size());
    const QString shown = main->catalogue()->index(1, 0).data(Qt::DisplayRole).toString();
    QVERIFY(shown.size() <= CatalogueModel::ShownLength);
    QVERIFY(shown.startsWith("xxxx"));
    QCOMPARE(main->catalogue()->index(0, 0).data(Qt::DisplayRole).toString(), QString("Soup"));
    m_app->quit();
    // The saved file is the row plus 19 bytes: 13 for the header line with its newline, 5 for
    // Soup's line, and 1 for the row's own newline.
    QCOMPARE(m_env->readFile("vorello-MealChoices.plist").size(), longRow.size() + 19);
}

QTEST_MAIN(TestMenuChoices)
#include "tst_menuchoices.moc"

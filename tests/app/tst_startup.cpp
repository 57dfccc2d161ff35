/*
 * Drives the application's start-up through its fixture and checks what exists before and after
 * the deferred start-up work. A fresh app is built before each test and torn down after it.
 * `start()` launches the app and returns the main window, and `clickAddItem` presses its "AddItem"
 * button, which shows the editor. The tests check three things: the hidden windows appear only
 * once `startUpCompleted` fires; the editor's ingredient pop-up is identical whether it is opened
 * before or after that point; and each message about kept rows is shown exactly once, in a fixed
 * order.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "editor/BuiltInIngredients.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "storage/TextOrder.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// Start-up shows the main window first and makes what the user does not see yet (the hidden
// editor and ingredient windows, the vocabulary) right after its first paint. A command that
// needs them before then gets them made at once: either way the user finds the same.
class TestStartUp : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpApp(); }
    void cleanup() { tearDownApp(); }
    void hiddenWindowsComeAfterTheFirstPaint();
    void editorHasTheWholeVocabularyAtFirstOpening_data();
    void editorHasTheWholeVocabularyAtFirstOpening();
    void keptRowsToldOnceInOrder_data();
    void keptRowsToldOnceInOrder();

private:
    MenuChoices* start();
    void clickAddItem(MenuChoices* main);
};

// Returns null if the app made no main window, since `existing<T>()` only reports windows already
// built, as the checks below on unopened windows rely on.
MenuChoices* TestStartUp::start()
{
    m_app->start();
    return m_app->windows().existing<MenuChoices>();
}

void TestStartUp::clickAddItem(MenuChoices* main)
{
    QTest::mouseClick(main->findChild<QPushButton*>("AddItem"), Qt::LeftButton);
}

void TestStartUp::hiddenWindowsComeAfterTheFirstPaint()
{
    // The spy must exist before `start()` so that an emission during start-up is counted.
    QSignalSpy done(m_app.get(), &App::startUpCompleted);
    MenuChoices* main = start();
    QVERIFY(main->isVisible());
    // No event loop has run since `start()`, so the work left for after the first paint has not
    // happened yet.
    QVERIFY(!m_app->startUpDone());
    QVERIFY(!m_app->windows().existing<MyMenuItem>());
    QVERIFY(!m_app->windows().existing<IngredientsMaintenance>());

    // QTRY_COMPARE spins the event loop until the deferred work has run and emitted exactly once.
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(m_app->startUpDone());
    auto* editor = m_app->windows().existing<MyMenuItem>();
    auto* maintenance = m_app->windows().existing<IngredientsMaintenance>();
    QVERIFY(editor && !editor->isVisible());
    QVERIFY(maintenance && !maintenance->isVisible());
    // The start-up rewrite of the user's ingredients, as before.
    QCOMPARE(m_env->readLines("vorello-MyIngredients.plist"), QStringList { "My Ingredients" });
    // A second call after completion must not emit the signal again.
    m_app->completeStartUp();
    QCOMPARE(done.size(), 1);
}

void TestStartUp::editorHasTheWholeVocabularyAtFirstOpening_data()
{
    QTest::addColumn<bool>("beforeFirstPaint");
    QTest::newRow("opened before the first paint") << true;
    QTest::newRow("opened after start-up") << false;
}

void TestStartUp::editorHasTheWholeVocabularyAtFirstOpening()
{
    QFETCH(bool, beforeFirstPaint);
    const QStringList own { "zucchini Flowers", "Amaranth", "Dairy - Butter - Goat" };
    // The first line is the file's header; the three names after it are the user's own
    // ingredients.
    m_env->writeLines("vorello-MyIngredients.plist", QStringList { "My Ingredients" } + own);
    MenuChoices* main = start();
    if (!beforeFirstPaint)
        QTRY_VERIFY(m_app->startUpDone());
    clickAddItem(main);

    auto* editor = m_app->windows().existing<MyMenuItem>();
    QVERIFY(editor && editor->isVisible());
    // The pop-up is expected to hold the user's names and the built-in names merged into one list,
    // sorted by the program's own text order.
    QStringList expected = own;
    for (const char* name : BuiltInIngredients::Names)
        expected << QLatin1String(name);
    TextOrder::sortAscending(expected);
    auto popUpNames = [editor] {
        QStringList names;
        for (int row = 0; row < editor->Ingredients()->count(); ++row)
            names << editor->Ingredients()->itemText(row);
        return names;
    };
    QCOMPARE(popUpNames(), expected);
    // Opening the editor selects no ingredient.
    QCOMPARE(editor->Ingredients()->currentIndex(), -1);

    // The work left for after the first paint finds it done and changes nothing.
    QTRY_VERIFY(m_app->startUpDone());
    // Lets any further queued work run, so the checks below catch a late rebuild, a re-shown
    // window or a message.
    QTest::qWait(20);
    QVERIFY(editor->isVisible());
    QVERIFY(!m_app->windows().existing<IngredientsMaintenance>()->isVisible());
    QCOMPARE(popUpNames(), expected);
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestStartUp::keptRowsToldOnceInOrder_data()
{
    QTest::addColumn<bool>("editorFirst");
    QTest::newRow("left alone") << false;
    QTest::newRow("editor opened before the first paint") << true;
}

void TestStartUp::keptRowsToldOnceInOrder()
{
    QFETCH(bool, editorFirst);
    // In each file, the rows after the empty line are the kept rows: one in the catalogue and two
    // in the ingredients file.
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "Stew", "", "Kept Stew" });
    m_env->writeLines(
        "vorello-MyIngredients.plist", { "My Ingredients", "Teff", "", "Kept One", "Kept Two" });
    MenuChoices* main = start();
    if (editorFirst)
        clickAddItem(main);
    // The ingredients message must come before the catalogue message. The count is taken again
    // after the extra wait to show that opening the editor early adds no duplicate.
    QTRY_COMPARE(m_env->messages().messages().size(), 2);
    QVERIFY(m_app->startUpDone());
    QTest::qWait(20);
    const QStringList messages = m_env->messages().messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).startsWith("The file of your additional ingredients holds 2 more name(s)"),
        qPrintable(messages.at(0)));
    QVERIFY2(messages.at(1).startsWith("The catalogue file holds 1 more row(s)"), qPrintable(messages.at(1)));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"

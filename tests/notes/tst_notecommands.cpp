/*
 * Drives the whole application through AppFixture by sending Alt+R and Alt+C to real window
 * handles, then checks what the test environment recorded: note files under VorelloPrep, paths
 * handed to the desktop opener, messages shown, and the Calendar window. init and cleanup bracket
 * each test with setUpApp and tearDownApp, so every test starts from a fresh app. Each test calls
 * start first, which writes the choices file, starts the app and waits until start-up is done.
 * After a command the tests read Module1::SelectedMeal, a shared static that the note command
 * sets.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "calendar/Calendar.h"
#include "catalogue/MenuChoices.h"
#include "catalogue/NewCategory.h"
#include "editor/MyMenuItem.h"
#include "plan/ActivityMenu.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"

#include <QAction>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Alt+R (the recipe note) and Alt+C (the calendar), sent as key presses to the windows.
class TestNoteCommands : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void catalogueOpensTheSelectedItemsNote();
    void catalogueRefusesCategoryAndNoSelection();
    void heldChordActsOnce();
    void editorNameAndTheRegisteredSign_data();
    void editorNameAndTheRegisteredSign();
    void editorWithoutName_data();
    void editorWithoutName();
    void planWindowNeedsAHeaderRow();
    void refusedNamesCreateNothing_data();
    void refusedNamesCreateNothing();
    void failedOpenShowsThePath();
    void altROnlyInTheFrontWindowOfTheThree();
    void altCFromAnyWindowAndNoShortcutTakesIt();
    void noTimerIsLeft();

private:
    // With these default rows, "Meal Choices" is not a list row, so selectRow(0) is "* Soups",
    // selectRow(1) is "Leek Soup" and selectRow(2) is "Pea Soup".
    MenuChoices* start(const QStringList& rows = { "Meal Choices", "* Soups", "Leek Soup", "Pea Soup" });
    void chord(QWidget* window, Qt::Key key);
    QString notePath(const QString& name) const { return m_env->filePath("VorelloPrep/" + name + ".txt"); }
    QStringList allFiles() const;
};

void TestNoteCommands::init()
{
    setUpApp();
}

void TestNoteCommands::cleanup()
{
    tearDownApp();
}

MenuChoices* TestNoteCommands::start(const QStringList& rows)
{
    m_env->writeLines("vorello-MealChoices.plist", rows);
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    // QVERIFY and QTRY_VERIFY expand to a bare return, which cannot compile in a function that
    // returns a pointer, so they sit in a void lambda. A failure is still recorded, but start then
    // carries on and returns main.
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_VERIFY(m_app->startUpDone()); // the editor comes after the first paint
    }();
    return main;
}

void TestNoteCommands::chord(QWidget* window, Qt::Key key)
{
    // The keys go to the QWindow rather than the widget so they pass through Qt's normal key and
    // shortcut handling, as a real press would. A widget that has never been shown has no handle.
    QVERIFY(window->windowHandle());
    // A press followed by a release, because heldChordActsOnce shows that a chord acts again only
    // after it has been released.
    QTest::keyPress(window->windowHandle(), key, Qt::AltModifier);
    QTest::keyRelease(window->windowHandle(), key, Qt::AltModifier);
}

QStringList TestNoteCommands::allFiles() const
{
    QStringList files;
    QDirIterator it(m_env->dataPath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(m_env->dataPath().size());
    // Sorting makes the before and after lists comparable whatever order the iterator visits
    // entries in.
    files.sort();
    return files;
}

void TestNoteCommands::catalogueOpensTheSelectedItemsNote()
{
    MenuChoices* main = start();
    // The folder does not exist until the first note command creates it.
    QVERIFY(!QFileInfo::exists(m_env->filePath("VorelloPrep")));
    main->MenuItemChoices()->selectRow(1);
    chord(main, Qt::Key_R);
    QCOMPARE(Module1::SelectedMeal, QString("Leek Soup"));
    QVERIFY(QFileInfo(m_env->filePath("VorelloPrep")).isDir());
    // A new note is created as an empty file.
    QCOMPARE(m_env->readFile("VorelloPrep/Leek Soup.txt"), QByteArray());
    QVERIFY(QFileInfo::exists(notePath("Leek Soup")));
    QCOMPARE(m_env->desktop().openedFiles, QStringList { notePath("Leek Soup") });

    // The user wrote the note; opening it again leaves it as it is.
    m_env->writeFile("VorelloPrep/Leek Soup.txt", "Sweat the leeks first.\n");
    // A second Alt+R on an existing note must not overwrite what the user wrote, but it opens the
    // note again, giving two entries.
    chord(main, Qt::Key_R);
    QCOMPARE(m_env->readFile("VorelloPrep/Leek Soup.txt"), QByteArray("Sweat the leeks first.\n"));
    QCOMPARE(m_env->desktop().openedFiles.size(), 2);
    QVERIFY(m_env->messages().texts().isEmpty());
    QVERIFY(main->MenuItemChoices()->selectedRow() == 1); // the chord typed nothing into the list
}

void TestNoteCommands::catalogueRefusesCategoryAndNoSelection()
{
    MenuChoices* main = start();
    // Nothing is selected straight after start, which gives the first message; the category row
    // then gives the second.
    chord(main, Qt::Key_R);
    main->MenuItemChoices()->selectRow(0);
    chord(main, Qt::Key_R);
    QCOMPARE(m_env->messages().texts(),
        (QStringList { "First, select one Menu Item!", "You selected a Category, not a Menu Item!" }));
    // SelectedMeal is set to the category even though the command is refused.
    QCOMPARE(Module1::SelectedMeal, QString("* Soups"));
    QVERIFY(m_env->desktop().openedFiles.isEmpty());
    QVERIFY(QDir(m_env->filePath("VorelloPrep")).isEmpty());
}

void TestNoteCommands::heldChordActsOnce()
{
    MenuChoices* main = start();
    main->MenuItemChoices()->selectRow(0); // a category: every action would show a message
    QWindow* window = main->windowHandle();
    const auto repeat = [window](Qt::Key key) {
        // The last argument marks the event as auto-repeat, the way a held key arrives; sendEvent
        // delivers it at once.
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::AltModifier, QString(), true);
        QCoreApplication::sendEvent(window, &repeated);
    };
    QTest::keyPress(window, Qt::Key_R, Qt::AltModifier);
    repeat(Qt::Key_R); // still held
    repeat(Qt::Key_R);
    // The two repeats add no messages, so only the first press counted.
    QCOMPARE(m_env->messages().texts().size(), 1);
    QTest::keyRelease(window, Qt::Key_R, Qt::AltModifier);
    QTest::keyPress(window, Qt::Key_R, Qt::AltModifier); // pressed again
    QTest::keyRelease(window, Qt::Key_R, Qt::AltModifier);
    // After a release, the next press acts again.
    QCOMPARE(m_env->messages().texts().size(), 2);

    QTest::keyPress(window, Qt::Key_C, Qt::AltModifier);
    // The calendar already exists after the press alone, so Alt+C acts on press, not on release.
    Calendar* calendar = m_app->windows().existing<Calendar>();
    QVERIFY(calendar);
    repeat(Qt::Key_C);
    QCOMPARE(m_app->windows().existing<Calendar>(), calendar);
    // The repeated Alt+C neither replaced the calendar nor opened a second top-level window.
    QCOMPARE(TestEnvironment::liveTopLevelWindows().count(calendar), 1);
}

void TestNoteCommands::editorNameAndTheRegisteredSign_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // U+00AE is the registered sign.
    const QString r = QString(QChar(0x00AE));
    QTest::newRow("plain") << "Leek Soup"
                           << "Leek Soup";
    QTest::newRow("sign at the end") << "Leek Soup" + r << "Leek Soup";
    QTest::newRow("sign at the start") << r + "Leek Soup"
                                       << "Leek Soup";
    QTest::newRow("sign inside stays") << "Leek " + r + "Soup"
                                       << "Leek " + r + "Soup";
    // Blanks at both ends and accented letters pass through unchanged into the note name and its
    // path.
    QTest::newRow("unsaved, accents, blanks")
        << QStringLiteral(" Cr\u00E8me br\u00FBl\u00E9e ") << QStringLiteral(" Cr\u00E8me br\u00FBl\u00E9e ");
}

void TestNoteCommands::editorNameAndTheRegisteredSign()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    start();
    auto* editor = m_app->windows().existing<MyMenuItem>();
    WindowRegistry::bringToFront(editor);
    editor->MenuItemName()->setText(typed);
    editor->MenuItemName()->setFocus();
    chord(editor, Qt::Key_R);
    // The command writes the stripped name back into the field.
    QCOMPARE(editor->MenuItemName()->text(), name);
    QCOMPARE(Module1::SelectedMeal, name);
    QCOMPARE(m_env->desktop().openedFiles, QStringList { notePath(name) });
    QVERIFY(QFileInfo::exists(notePath(name)));
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestNoteCommands::editorWithoutName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("only the sign") << QString(QChar(0x00AE));
}

void TestNoteCommands::editorWithoutName()
{
    QFETCH(QString, typed);
    start();
    auto* editor = m_app->windows().existing<MyMenuItem>();
    WindowRegistry::bringToFront(editor);
    editor->MenuItemName()->setText(typed);
    chord(editor, Qt::Key_R);
    QCOMPARE(m_env->messages().texts(), QStringList { "First, give the Menu Item a name!" });
    // A field holding only the sign strips to an empty name; the field is left empty and nothing
    // is opened.
    QVERIFY(editor->MenuItemName()->text().isEmpty());
    QVERIFY(m_env->desktop().openedFiles.isEmpty());
}

void TestNoteCommands::planWindowNeedsAHeaderRow()
{
    start();
    auto* plan = m_app->windows().showWindow<ActivityMenu>();
    // Row 0 is a header row naming the item; row 1 is an ingredient row whose fourth cell is
    // empty. Only the header row is accepted.
    plan->planModel()->appendRow({ "Menu: Leek Soup", "", "", "Leek Soup", "4" });
    plan->planModel()->appendRow({ "leek", "2.00", "ea", "", "" });
    plan->ExtendedIngredients()->selectRow(1);
    chord(plan, Qt::Key_R);
    QCOMPARE(m_env->messages().texts(), QStringList { "First, select a Menu Item row!" });
    QVERIFY(m_env->desktop().openedFiles.isEmpty());
    plan->ExtendedIngredients()->selectRow(0);
    chord(plan, Qt::Key_R);
    QCOMPARE(Module1::SelectedMeal, QString("Leek Soup"));
    QCOMPARE(m_env->desktop().openedFiles, QStringList { notePath("Leek Soup") });
}

void TestNoteCommands::refusedNamesCreateNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "../escape";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("dot dot") << "..";
    // BEL (\a) stands in for control characters, since the field would already have turned a tab
    // into a blank.
    QTest::newRow("control character")
        << "Leek\aSoup"; // the field itself turns TAB and line breaks into blanks
    // A lower-case spelling of the calendar file's name; it is refused whatever the letter case.
    QTest::newRow("the calendar notes") << "vorelloCALdata";
}

void TestNoteCommands::refusedNamesCreateNothing()
{
    QFETCH(QString, name);
    start();
    // Snapshot of every file under the data path, taken before the refused command runs.
    const QStringList before = allFiles();
    auto* editor = m_app->windows().existing<MyMenuItem>();
    WindowRegistry::bringToFront(editor);
    editor->MenuItemName()->setText(name);
    chord(editor, Qt::Key_R);
    QCOMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().at(0).startsWith("No recipe note can be named"));
    QVERIFY(m_env->desktop().openedFiles.isEmpty());
    QStringList after = allFiles();
    // The VorelloPrep folder is the only entry allowed to appear; no file may be created for a
    // refused name.
    after.removeAll("/VorelloPrep");
    QCOMPARE(after, before);
}

void TestNoteCommands::failedOpenShowsThePath()
{
    MenuChoices* main = start();
    // Makes the fake desktop report that the file could not be opened.
    m_env->desktop().openFileSucceeds = false;
    main->MenuItemChoices()->selectRow(2);
    chord(main, Qt::Key_R);
    QCOMPARE(m_env->messages().texts().size(), 1);
    // The message must show the path with native separators; on failure QVERIFY2 prints the actual
    // text.
    QVERIFY2(m_env->messages().texts().at(0).contains(QDir::toNativeSeparators(notePath("Pea Soup"))),
        qPrintable(m_env->messages().texts().at(0)));
    // The note is still created even though opening it failed.
    QVERIFY(QFileInfo::exists(notePath("Pea Soup")));
}

void TestNoteCommands::altROnlyInTheFrontWindowOfTheThree()
{
    MenuChoices* main = start();
    main->MenuItemChoices()->selectRow(1);
    auto* editor = m_app->windows().existing<MyMenuItem>();
    WindowRegistry::bringToFront(editor);
    editor->MenuItemName()->setText("Onion Tart");
    chord(editor, Qt::Key_R);
    // With the editor in front, Alt+R uses the editor's field, not the catalogue's selected "Leek
    // Soup".
    QCOMPARE(m_env->desktop().openedFiles, QStringList { notePath("Onion Tart") });

    // Neither a dialog nor the calendar has a note command.
    auto* dialog = m_app->windows().showWindow<NewCategory>();
    // In the dialog Alt+R does nothing: no file is opened and no message is shown.
    chord(dialog, Qt::Key_R);
    QCOMPARE(m_env->desktop().openedFiles.size(), 1);
    QVERIFY(m_env->messages().texts().isEmpty());
    dialog->close();
}

void TestNoteCommands::altCFromAnyWindowAndNoShortcutTakesIt()
{
    MenuChoices* main = start();
    // A shortcut on the same keys must not take the chord.
    auto* competing = new QAction(main);
    competing->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    main->addAction(competing);
    QSignalSpy triggered(competing, &QAction::triggered);
    chord(main, Qt::Key_C);
    Calendar* calendar = m_app->windows().existing<Calendar>();
    QVERIFY(calendar);
    QVERIFY(calendar->isVisible());
    QCOMPARE(triggered.count(), 0);
    // Opening the calendar also creates the VorelloPrep folder.
    QVERIFY(QFileInfo(m_env->filePath("VorelloPrep")).isDir());
    QVERIFY(calendar->close());
    // Closing the calendar leads to a deferred delete; flushing DeferredDelete makes
    // existing<Calendar>() return null, so the next Alt+C must build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_app->windows().existing<Calendar>());

    // The dialog, the editor and the plan window must each open the calendar; it is closed and
    // flushed after each so the next check starts with none.
    for (QWidget* window : QList<QWidget*> { m_app->windows().showWindow<NewCategory>(),
             m_app->windows().showWindow<MyMenuItem>(), m_app->windows().showWindow<ActivityMenu>() }) {
        chord(window, Qt::Key_C);
        calendar = m_app->windows().existing<Calendar>();
        QVERIFY2(calendar && calendar->isVisible(), window->metaObject()->className());
        QVERIFY(calendar->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The NewCategory dialog shown in the loop is still open.
    m_app->windows().existing<NewCategory>()->close();
}

void TestNoteCommands::noTimerIsLeft()
{
    start();
    m_app->windows().showWindow<MyMenuItem>();
    m_app->windows().showWindow<ActivityMenu>();
    m_app->windows().showWindow<Calendar>();
    // With every window shown, no live window may own a QTimer child.
    for (QWidget* window : m_app->windows().liveWindows())
        QVERIFY2(window->findChildren<QTimer*>().isEmpty(), window->metaObject()->className());
}

QTEST_MAIN(TestNoteCommands)
#include "tst_notecommands.moc"

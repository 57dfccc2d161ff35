/*
 * Tests how a run picks its data folder (command-line option, environment variable, remembered
 * file or the default) and the window that moves the program's files to another folder. The choice
 * tests call DataFolderChoice directly against folders built under a temporary root. The move
 * tests fill a source folder, queue answers for the file dialog and message boxes in m_env, open
 * the window through its menu command and click MoveTo. They then compare FolderSnapshot maps of
 * both folders taken before and after. init and cleanup give every test fresh temporary folders
 * and counting hooks for quit and restart, and the last two tests launch the real program as a
 * separate process.
 */
#include "AppFixture.h"
#include "FolderSnapshot.h"
#include "TestProgram.h"
#include "app/DataFolderWindow.h"
#include "calendar/Calendar.h"
#include "catalogue/MenuChoices.h"
#include "editor/MyMenuItem.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/DataFolderChoice.h"
#include "storage/DataFolderCopy.h"
#include "storage/NotesFolder.h"
#include "storage/UnreadableFiles.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Which data folder a run uses, and "Data Folder...", which shows it and moves Vorello's files
// to another folder: copied and checked byte for byte, or, when anything fails, both folders
// left as they were.
class TestDataFolder : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void rememberedFileKeepsWhatItDoesNotKnow();
    void windowShowsTheFolder_data();
    void windowShowsTheFolder();
    void moveCopiesRemembersAndSwitches_data();
    void moveCopiesRemembersAndSwitches();
    void differingFilesAreAskedAbout_data();
    void differingFilesAreAskedAbout();
    void failedMoveLeavesBothFoldersAsTheyWere_data();
    void failedMoveLeavesBothFoldersAsTheyWere();
    void refusedTargetsTouchNothing_data();
    void refusedTargetsTouchNothing();
    void notesLiveWhereTheMoveTakesThem();
    void startUsesTheChosenFolder_data();
    void startUsesTheChosenFolder();
    void startOnAnUnusableFolderEnds();

private:
    // Returns null when the menu command opened no window; otherwise installs a restart hook that
    // counts instead of restarting.
    DataFolderWindow* openWindow();
    void clickMoveTo(DataFolderWindow* window, const QString& target);
    QString rememberedFile() const { return m_preferences->filePath(DataFolderChoice::fileName()); }
    // Empty environment leaves the data-folder variable unset, so the remembered file or option
    // decides.
    QProcess* launch(const QString& home, const QStringList& arguments, const QString& environment);

    // Becomes DataFolder's default path in init, so the remembered-choice file is written and read
    // here.
    std::unique_ptr<QTemporaryDir> m_preferences;
    // Scratch root for move targets, fixture folders and the launched program's home.
    std::unique_ptr<QTemporaryDir> m_elsewhere;
    std::unique_ptr<TestProgram> m_program;
    // Counts calls to the restart hook installed by openWindow; the move tests expect 1 only when
    // the source restarts.
    int m_restarts = 0;
    // Counts quit requests, which the handler set in init records instead of quitting.
    int m_quits = 0;
    // Whether the remembered file already existed when the restart hook ran, which proves the
    // choice is saved before the restart.
    bool m_rememberedBeforeRestart = false;
};

namespace {

// Moved-file checks compare against this exactly, and a saved catalogue row must append "Pea
// Soup\n" to it.
const QByteArray kCatalogue = "Meal Choices\n* Soups\nLeek Soup\n";

// Parent folders are made first so nested paths such as VorelloPrep/... work. A failed open
// records the failure and returns only from this helper.
void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Maps each relative path under the folder to its bytes; folders appear as keys too, so comparing
// two maps checks the whole tree.
QMap<QString, QByteArray> contents(const QString& folder)
{
    return FolderSnapshot::take(folder, FolderSnapshot::Contents);
}

// A data folder as a user has it, with files of other programs and of Vorello that do not move.
void fillDataFolder(const QString& folder)
{
    write(folder + "/vorello-MealChoices.plist", kCatalogue);
    write(folder + "/vorello-Leek Soup.plist", "Leek Soup\t4\nLeek\t2\tpiece\n");
    write(folder + "/vorello-MyIngredients.plist", "My Ingredients\nLeek\n");
    write(folder + "/vorello-ListOptions.txt", "Vorello List Options\nCombine Units\t1\n");
    write(folder + "/vorello-ShopOrders.txt", "Vorello Shop Orders\n");
    write(folder + "/vorello-Staples.txt", "Vorello Staples\nSalt\n");
    // CRLF endings and a line that fits no pattern: the move must copy bytes unchanged, not
    // rewrite the file.
    write(folder + "/vorello-Plans.txt", "Vorello Plans\r\n2026-12-24\tGuests\tLeek Soup\t8\r\nodd line\r\n");
    write(folder + "/VorelloPrep/Leek Soup.txt", "Sweat the leeks.\n");
    write(folder + "/VorelloPrep/VorelloCalData.txt", "2026-12-24\tGuests\n");
    // Not Vorello's data, or not to be moved.
    write(folder + "/vorello.lock", "4242\nvorello\nhere\n");
    // A remembered-choice file inside a data folder is not one of the moved files.
    write(folder + "/vorello-DataFolder.txt", "Vorello Data Folder\n/somewhere\n");
    // Its suffix marks an unfinished save, which must stay behind.
    write(folder + "/vorello-Staples.txt.vorello-save-Ab12Cd", "half a save");
    write(folder + "/kwinrc", "[Windows]\n");
    write(folder + "/otherapp/settings.txt", "x=1\n");
}

// Kept in QMap key order because it is compared with keys(): "VorelloPrep/..." sorts before
// "vorello-..." since 'V' comes before 'v' by code unit.
const QStringList kMovedFiles = { "VorelloPrep/Leek Soup.txt", "VorelloPrep/VorelloCalData.txt",
    "vorello-Leek Soup.plist", "vorello-ListOptions.txt", "vorello-MealChoices.plist",
    "vorello-MyIngredients.plist", "vorello-Plans.txt", "vorello-ShopOrders.txt", "vorello-Staples.txt" };

// Every '@' becomes the root, so with root R the row value "@/synced" becomes "R/synced".
QString expand(QString text, const QString& root)
{
    return text.replace(QLatin1Char('@'), root);
}

} // namespace

// Runs before every test function, so no choice, counter or quit hook carries over between rows.
void TestDataFolder::init()
{
    setUpApp();
    m_preferences = std::make_unique<QTemporaryDir>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
    // The remembered choice goes here, never into the real preferences folder.
    DataFolder::setDefaultPath(m_preferences->path());
    m_restarts = 0;
    m_quits = 0;
    m_rememberedBeforeRestart = false;
    // Quitting only counts, so the test process survives a move that ends the run.
    m_app->setQuitHandler([this] { ++m_quits; });
}

// The program is reset before m_elsewhere, whose folder is its home.
void TestDataFolder::cleanup()
{
    tearDownApp();
    UnreadableFiles::clear();
    m_program.reset();
    m_preferences.reset();
    m_elsewhere.reset();
}

DataFolderWindow* TestDataFolder::openWindow()
{
    // Opens the window the way a user does, through the menu command.
    m_app->dispatchMenuCommand("FileDataFolder");
    auto* window = m_app->windows().existing<DataFolderWindow>();
    if (window) {
        window->setRestart([this] {
            ++m_restarts;
            // Read at restart time, so a choice saved only after the restart shows up as false.
            m_rememberedBeforeRestart = QFile::exists(rememberedFile());
            return true;
        });
    }
    return window;
}

void TestDataFolder::clickMoveTo(DataFolderWindow* window, const QString& target)
{
    // Queued before the click, because the click asks the file dialog for the target at once.
    m_env->fileDialogs().answers = QStringList { target };
    QTest::mouseClick(window->findChild<QPushButton*>("MoveTo"), Qt::LeftButton);
}

void TestDataFolder::choice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    // "<folder>" is a marker, not content: choice() makes a directory named like the file.
    QTest::addColumn<QByteArray>("remembered"); // "<folder>": a folder in the file's place
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("error");

    // Sources are stored as ints so the table can hold them without a registered metatype.
    const int usual = int(DataFolder::Source::Default);
    const int remembered = int(DataFolder::Source::Remembered);
    const int environment = int(DataFolder::Source::Environment);
    const int option = int(DataFolder::Source::CommandLine);
    const QByteArray synced = "Vorello Data Folder\n@/synced\n";
    QTest::newRow("nothing chosen") << QStringList() << "" << QByteArray() << "@/prefs" << usual << false
                                    << "";
    QTest::newRow("remembered") << QStringList() << "" << synced << "@/synced" << remembered << false << "";
    // "../synced" is taken relative to R/prefs, giving R/synced.
    QTest::newRow("remembered, CRLF, relative to the preferences")
        << QStringList() << "" << QByteArray("Vorello Data Folder\r\n../synced\r\n") << "@/synced"
        << remembered << false << "";
    // Naming the default folder, even with a trailing slash, reports Default rather than
    // Remembered.
    QTest::newRow("remembered: the usual folder")
        << QStringList() << "" << QByteArray("Vorello Data Folder\n@/prefs/\n") << "@/prefs" << usual << false
        << "";
    QTest::newRow("remembered: no folder")
        << QStringList() << "" << QByteArray("Vorello Data Folder\n") << "@/prefs" << usual << false << "";
    // The notice column marks rows where the remembered file is ignored but the user must be told.
    QTest::newRow("remembered file unreadable")
        << QStringList() << "" << QByteArray("<folder>") << "@/prefs" << usual << true << "";
    QTest::newRow("remembered file not ours")
        << QStringList() << "" << QByteArray("Sync settings\n@/synced\n") << "@/prefs" << usual << true << "";
    QTest::newRow("environment over remembered")
        << QStringList() << "@/env" << synced << "@/env" << environment << false << "";
    // A relative variable resolves against the working folder: "env" gives R/cwd/env.
    QTest::newRow("relative environment")
        << QStringList() << "env" << synced << "@/cwd/env" << environment << false << "";
    QTest::newRow("option over environment") << QStringList { "vorello", "--data-folder", "@/opt" } << "@/env"
                                             << synced << "@/opt" << option << false << "";
    QTest::newRow("option with =") << QStringList { "vorello", "--import", "x", "--data-folder=@/opt" } << ""
                                   << QByteArray() << "@/opt" << option << false << "";
    // From R/cwd, "../opt/" resolves to R/opt, with the trailing slash dropped.
    QTest::newRow("relative option") << QStringList { "vorello", "--data-folder", "../opt/" } << ""
                                     << QByteArray() << "@/opt" << option << false << "";
    // Without a folder the option is an error even though the environment and remembered file name
    // usable folders.
    QTest::newRow("option without a folder")
        << QStringList { "vorello", "--data-folder" } << "@/env" << synced << "" << option << false
        << "The option --data-folder needs a folder";
    // The folder cannot be made because its parent R/afile is a plain file, and the error names
    // that file.
    QTest::newRow("option naming a file")
        << QStringList { "vorello", "--data-folder", "@/afile/data" } << "" << QByteArray() << "@/afile/data"
        << option << false << "\u201C@/afile\u201D is not a folder";
    // For errors only a fragment is checked: here that the message names the variable.
    QTest::newRow("environment naming a file") << QStringList() << "@/afile" << QByteArray() << "@/afile"
                                               << environment << false << "VORELLO_DATA_FOLDER";
    QTest::newRow("remembered naming a file")
        << QStringList() << "" << QByteArray("Vorello Data Folder\n@/afile\n") << "@/afile" << remembered
        << false << "remembered in \u201C@/prefs/vorello-DataFolder.txt\u201D";
}

void TestDataFolder::choice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QByteArray, remembered);
    QFETCH(QString, path);
    QFETCH(int, source);
    QFETCH(bool, notice);
    QFETCH(QString, error);
    const QString root = m_elsewhere->path();
    // The preferences and working folders must exist; the chosen folder need not.
    QVERIFY(QDir().mkpath(root + "/prefs") && QDir().mkpath(root + "/cwd"));
    // R/afile is the plain file the "naming a file" rows point into.
    write(root + "/afile", "not a folder");
    if (remembered == "<folder>")
        QVERIFY(QDir().mkpath(root + "/prefs/vorello-DataFolder.txt"));
    else if (!remembered.isEmpty())
        write(root + "/prefs/vorello-DataFolder.txt", expand(QString::fromUtf8(remembered), root).toUtf8());
    for (QString& argument : arguments)
        argument = expand(argument, root);

    const DataFolderChoice::Choice choice
        = DataFolderChoice::choose(arguments, expand(environment, root), root + "/prefs", root + "/cwd");

    QCOMPARE(choice.error.isEmpty(), error.isEmpty());
    QVERIFY2(choice.error.contains(expand(error, root)), qPrintable(choice.error));
    if (!error.isEmpty())
        return;
    QCOMPARE(choice.path, expand(path, root));
    QCOMPARE(int(choice.source), source);
    // The chosen folder exists after choose, even when it was missing before.
    QVERIFY(QFileInfo(choice.path).isDir()); // made when it was missing
    QCOMPARE(choice.notice.isEmpty(), !notice);
    // A notice must name the remembered file it refers to.
    QVERIFY2(choice.notice.isEmpty() || choice.notice.contains(root + "/prefs/vorello-DataFolder.txt"),
        qPrintable(choice.notice));
}

void TestDataFolder::rememberedFileKeepsWhatItDoesNotKnow()
{
    const QString prefs = m_preferences->path();
    // An old path, a CRLF line the reader does not know and bytes that are not valid UTF-8.
    write(rememberedFile(), "Vorello Data Folder\n/old\nnewer line\r\n\xff odd bytes\n");
    const QString folder = QString::fromUtf8("/home/jo/Sync/Küche");
    QVERIFY(DataFolderChoice::remember(prefs, folder).ok);
    // Only the path line is replaced. The unknown lines survive with the CRLF reduced to LF and
    // the odd byte unchanged.
    QCOMPARE(contents(prefs).value(DataFolderChoice::fileName()),
        "Vorello Data Folder\n" + folder.toUtf8() + "\nnewer line\n\xff odd bytes\n");
    // The new choice can be read back as written.
    QCOMPARE(DataFolderChoice::read(prefs).path, folder);

    // A file that is not ours, or cannot be read, is left as it is.
    write(rememberedFile(), "[Sync]\nfolder=/x\n");
    // A file without the expected first line is refused and left untouched.
    QVERIFY(!DataFolderChoice::remember(prefs, folder).ok);
    QCOMPARE(contents(prefs).value(DataFolderChoice::fileName()), QByteArray("[Sync]\nfolder=/x\n"));
    // A folder in the file's place cannot be read, so remember refuses and leaves it.
    QVERIFY(QFile::remove(rememberedFile()) && QDir().mkdir(rememberedFile()));
    const SaveResult refused = DataFolderChoice::remember(prefs, folder);
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains("could not be read"), qPrintable(refused.error));
    QVERIFY(QFileInfo(rememberedFile()).isDir());
}

void TestDataFolder::windowShowsTheFolder_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("told");
    QTest::newRow("usual") << int(DataFolder::Source::Default) << "usual folder";
    QTest::newRow("remembered") << int(DataFolder::Source::Remembered) << "remembered in";
    QTest::newRow("command line") << int(DataFolder::Source::CommandLine)
                                  << "--data-folder on the command line";
    QTest::newRow("environment") << int(DataFolder::Source::Environment)
                                 << "environment variable VORELLO_DATA_FOLDER";
}

void TestDataFolder::windowShowsTheFolder()
{
    QFETCH(int, source);
    QFETCH(QString, told);
    // Sets the folder in use and the source the window must describe.
    DataFolder::use(m_env->dataPath(), DataFolder::Source(source));
    DataFolderWindow* window = openWindow();
    QVERIFY(window && window->isVisible());
    auto* path = window->findChild<QLineEdit*>("DataFolderPath");
    // The path appears with the platform's separators.
    QCOMPARE(path->text(), QDir::toNativeSeparators(m_env->dataPath()));
    const QString shown = window->findChild<QLabel*>("DataFolderSource")->text();
    QVERIFY2(shown.contains(told), qPrintable(shown));
    // The field is there to be read: the focus starts on a button, and Tab passes the field by.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Four Tab presses, each starting from the widget that has focus, and no stop may land on the
    // path field.
    for (int stop = 0; stop < 4; ++stop) {
        QWidget* focused = window->focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused != path, qPrintable(QString::number(stop)));
        QTest::keyClick(focused, Qt::Key_Tab);
    }

    // The button hands the folder to the desktop, which records what was opened.
    QTest::mouseClick(window->findChild<QPushButton*>("OpenFolder"), Qt::LeftButton);
    QCOMPARE(m_env->desktop().openedFiles, QStringList { m_env->dataPath() });
}

void TestDataFolder::moveCopiesRemembersAndSwitches_data()
{
    QTest::addColumn<int>("source");
    // Whether the move restarts the run; for the option and environment sources it does not.
    QTest::addColumn<bool>("restarts");
    // Asked when Vorello starts again: may the item typed in the editor go?
    QTest::addColumn<bool>("editorItemMayGo");
    const int usual = int(DataFolder::Source::Default);
    QTest::newRow("usual folder: starts again on the new one") << usual << true << true;
    QTest::newRow("remembered folder: starts again") << int(DataFolder::Source::Remembered) << true << true;
    // The user refuses to lose the editor's item, so the move stops before copying.
    QTest::newRow("the editor's item is kept: nothing copied") << usual << true << false;
    // The run goes on with the editor as it is: nothing to ask.
    QTest::newRow("command line: from the next plain start")
        << int(DataFolder::Source::CommandLine) << false << false;
    QTest::newRow("environment: from the next plain start")
        << int(DataFolder::Source::Environment) << false << false;
}

// What the windows hold and the files do not have yet (a catalogue row, notes typed in the
// calendar, an item typed in the editor) is saved before the copy, or asked about.
void TestDataFolder::moveCopiesRemembersAndSwitches()
{
    QFETCH(int, source);
    QFETCH(bool, restarts);
    QFETCH(bool, editorItemMayGo);
    const QString from = m_env->dataPath();
    const QString to = m_elsewhere->filePath("Sync/Vorello");
    fillDataFolder(from);
    // The source decides whether the move restarts or applies from the next plain start.
    DataFolder::use(from, DataFolder::Source(source));
    m_app->start();
    m_app->completeStartUp();
    auto* main = m_app->windows().existing<MenuChoices>();
    QVERIFY(main);
    // A catalogue row that only the window holds, which must be saved before the copy.
    main->insertRow(main->rowCount(), "Pea Soup");
    auto* notes = m_app->windows().showWindow<Calendar>()->findChild<QPlainTextEdit*>("EditField1");
    QVERIFY(notes);
    notes->moveCursor(QTextCursor::End);
    // Typed at the end of the calendar notes, so the saved file gains it after the existing text.
    QTest::keyClicks(notes, "Dinner with Ann");
    m_app->startNewItem();
    auto* editor = m_app->windows().existing<MyMenuItem>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor->MenuItemName(), "Pea Soup");
    // Queued only where a question is expected; rows without a restart must ask nothing.
    if (restarts)
        m_env->messages().queueConfirm(editorItemMayGo);
    // Taken before the windows save, then patched at 364 to what the saves should write.
    QMap<QString, QByteArray> before = contents(from);

    clickMoveTo(openWindow(), to);

    QCOMPARE(m_env->messages().confirmations(),
        restarts ? QStringList { "Is it really OK to lose this information?" } : QStringList());
    // Refused: no message, no target folder, no remembered choice, no restart, unchanged files and
    // the editor still open with its text.
    if (restarts && !editorItemMayGo) {
        QVERIFY(m_env->messages().messages().isEmpty());
        QVERIFY(!QFileInfo::exists(to));
        QVERIFY(!QFile::exists(rememberedFile()));
        QCOMPARE(m_restarts, 0);
        QCOMPARE(contents(from), before);
        QCOMPARE(editor->MenuItemName()->text(), QString("Pea Soup"));
        QVERIFY(editor->isVisible());
        return;
    }
    // The saved catalogue gains the new row with a newline; the notes gain the typed text without
    // one.
    before["vorello-MealChoices.plist"] = kCatalogue + "Pea Soup\n";
    before["VorelloPrep/VorelloCalData.txt"] = "2026-12-24\tGuests\nDinner with Ann";
    QMap<QString, QByteArray> moved = contents(to);
    // Drops the folder entry so only file keys are compared with kMovedFiles.
    moved.remove("VorelloPrep");
    QCOMPARE(moved.keys(), kMovedFiles);
    for (const QString& name : kMovedFiles)
        QVERIFY2(moved.value(name) == before.value(name), qPrintable(name));
    // The remembered file holds only the header line and the target path.
    QCOMPARE(contents(m_preferences->path()).value(DataFolderChoice::fileName()),
        "Vorello Data Folder\n" + to.toUtf8() + "\n");
    QCOMPARE(m_env->messages().messages().size(), 1);
    const QString told = m_env->messages().messages().first();
    QVERIFY2(told.contains(to), qPrintable(told));
    QCOMPARE(m_restarts, restarts ? 1 : 0);
    // True on restarting rows, so the choice was stored before the restart began.
    QVERIFY(m_rememberedBeforeRestart == restarts);
    // A restart also asks the run to quit once; other rows keep running.
    QCOMPARE(m_quits, restarts ? 1 : 0);
    if (!restarts)
        QVERIFY2(told.contains("next start"), qPrintable(told));
    // The old files stay as they were copied: quitting wrote nothing after the copy.
    QCOMPARE(contents(from), before);
}

void TestDataFolder::differingFilesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    // Row answers index the buttons: 0 Replace, 1 Keep Theirs, 2 Cancel, and -1 a dialog closed
    // some other way.
    QTest::addColumn<QByteArray>("staples"); // in the target afterwards; empty: nothing moved
    QTest::newRow("Replace") << 0 << QByteArray("Vorello Staples\nSalt\n");
    QTest::newRow("Keep Theirs") << 1 << QByteArray("Vorello Staples\nPepper\n");
    QTest::newRow("Cancel") << 2 << QByteArray();
    QTest::newRow("dialog left otherwise") << -1 << QByteArray();
}

void TestDataFolder::differingFilesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, staples);
    const QString from = m_env->dataPath();
    const QString to = m_elsewhere->path();
    fillDataFolder(from);
    // Differs from the source's Staples file, so it is the one file asked about.
    write(to + "/vorello-Staples.txt", "Vorello Staples\nPepper\n");
    write(to + "/vorello-ShopOrders.txt", "Vorello Shop Orders\n"); // the same bytes: not asked about
    // A file of the target that is not one of the moved files and must survive.
    write(to + "/notes.odt", "theirs");
    const QMap<QString, QByteArray> targetBefore = contents(to);
    const QMap<QString, QByteArray> sourceBefore = contents(from);
    m_env->messages().queueChoice(answer);

    clickMoveTo(openWindow(), to);

    // One dialog covers all differing files: here only Staples differs, so it is listed first in
    // the explanation.
    QCOMPARE(m_env->messages().dialogs().size(), 1);
    const MessageBoxes::Dialog dialog = m_env->messages().dialogs().first();
    QVERIFY2(dialog.text.contains(to), qPrintable(dialog.text));
    QVERIFY2(dialog.explanation.startsWith("vorello-Staples.txt\n\n"), qPrintable(dialog.explanation));
    QCOMPARE(dialog.buttons, QStringList({ "Replace", "Keep Theirs", "Cancel" }));
    // Cancel is both the default and the escape button, so pressing Enter or Escape moves nothing.
    QCOMPARE(dialog.defaultButton, 2);
    QCOMPARE(dialog.cancelButton, 2);
    QCOMPARE(contents(from), sourceBefore);
    const QMap<QString, QByteArray> target = contents(to);
    // Cancel and a dismissed dialog behave the same: target untouched, no choice, no restart.
    if (staples.isEmpty()) {
        QCOMPARE(target, targetBefore);
        QVERIFY(!QFile::exists(rememberedFile()));
        QCOMPARE(m_restarts, 0);
        return;
    }
    // Replace leaves the source's "Salt"; Keep Theirs leaves the target's "Pepper".
    QCOMPARE(target.value("vorello-Staples.txt"), staples);
    QCOMPARE(target.value("vorello-MealChoices.plist"), kCatalogue);
    // Other files of the target are not removed by a move.
    QCOMPARE(target.value("notes.odt"), QByteArray("theirs"));
    QVERIFY(QFile::exists(rememberedFile()));
    QCOMPARE(m_restarts, 1);
}

void TestDataFolder::failedMoveLeavesBothFoldersAsTheyWere_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("file"); // named in the message
    QTest::addColumn<QString>("reason");
    // The last file copied is too large to be written: the files before it were copied, one
    // of them over a file of the target.
    QTest::newRow("fails half-way") << "too large"
                                    << "vorello-Staples.txt" << QString::fromLocal8Bit(strerror(EFBIG));
    QTest::newRow("file in the target unreadable") << "pipe"
                                                   << "vorello-Staples.txt"
                                                   << "not an ordinary file";
    QTest::newRow("read-only target") << "read-only"
                                      << "VorelloPrep" << QString::fromLocal8Bit(strerror(EACCES));
}

void TestDataFolder::failedMoveLeavesBothFoldersAsTheyWere()
{
    QFETCH(QString, failure);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const QString from = m_env->dataPath();
    const QString to = m_elsewhere->path();
    fillDataFolder(from);
    // Makes Staples larger than 64 KiB, so it exceeds the 32 KiB size limit set below and its copy
    // fails.
    write(from + "/vorello-Staples.txt", "Vorello Staples\n" + QByteArray(64 * 1024, 'x') + "\n");
    write(to + "/vorello-ListOptions.txt", "Vorello List Options\nCombine Units\t0\n"); // replaced first
    write(to + "/notes.odt", "theirs");
    // A named pipe where Staples would go is not an ordinary file and must be refused, not opened.
    if (failure == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(to + "/vorello-Staples.txt").constData(), 0600), 0);
    if (failure == "read-only") {
        // Root ignores the missing write permission, so that row cannot fail as intended.
        if (::geteuid() == 0)
            QSKIP("permissions do not hold for root");
        // Without write permission on the target, making VorelloPrep fails with EACCES.
        QVERIFY(QFile::setPermissions(to, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QMap<QString, QByteArray> targetBefore = contents(to);
    const QMap<QString, QByteArray> sourceBefore = contents(from);
    // Answers the differing-files dialog so the move goes on until it fails.
    m_env->messages().queueChoice(0); // "Replace"
    // Opened before the limit is lowered, so only the move runs under it.
    DataFolderWindow* window = openWindow();

    rlimit unlimited = {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    if (failure == "too large") {
        // Ignoring SIGXFSZ makes an over-limit write fail with EFBIG instead of ending the test
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = unlimited;
        small.rlim_cur = 32 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    clickMoveTo(window, to);
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    // Write permission is given back so the snapshot and removal of the temporary folder work.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Equal maps mean the already-replaced ListOptions file was put back and every new file
    // removed.
    QCOMPARE(contents(to), targetBefore);
    QCOMPARE(contents(from), sourceBefore);
    QVERIFY(!QFile::exists(rememberedFile()));
    QCOMPARE(m_restarts, 0);
    QCOMPARE(m_quits, 0);
    // The run still uses the old folder.
    QCOMPARE(DataFolder::path(), from);
    QCOMPARE(m_env->messages().messages().size(), 1);
    const QString told = m_env->messages().messages().first();
    // The message names the failing path inside the target and the system's reason.
    QVERIFY2(told.contains(QDir(to).filePath(file)), qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    QVERIFY2(told.contains("Both folders are as they were"), qPrintable(told));
}

void TestDataFolder::refusedTargetsTouchNothing_data()
{
    QTest::addColumn<QString>("folder"); // in use; "@" the folder of the test's own
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("told");
    const QString inside = "is inside the folder that Vorello uses";
    // The ".." brings the target back to the folder in use itself.
    QTest::newRow("the folder in use") << "@/data"
                                       << "@/data/VorelloPrep/.."
                                       << "already keeps its files";
    QTest::newRow("its notes folder") << "@/data"
                                      << "@/data/VorelloPrep" << inside;
    QTest::newRow("a folder of another program in it") << "@/data"
                                                       << "@/data/otherapp" << inside;
    QTest::newRow("a new folder in it") << "@/data"
                                        << "@/data/Backup/Vorello" << inside;
    // R/link points at R/data/otherapp, so the check must follow the link to see that it is
    // inside.
    QTest::newRow("a folder in it through a link") << "@/data"
                                                   << "@/link" << inside;
    // The folder in use is R/VorelloPrep, and R's own notes folder would be R/VorelloPrep: the
    // notes would be copied into themselves.
    QTest::newRow("the folder above, whose notes folder is the one in use")
        << "@/VorelloPrep"
        << "@"
        << "The notes would be copied into";
}

void TestDataFolder::refusedTargetsTouchNothing()
{
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QFETCH(QString, told);
    const QString root = m_elsewhere->path();
    folder = expand(folder, root);
    fillDataFolder(folder);
    // Made after the fill so the link's target exists; every row gets one at R/link.
    QVERIFY(QFile::link(folder + "/otherapp", root + "/link"));
    DataFolder::use(folder, DataFolder::Source::Default);
    // A snapshot of the whole root covers the folder in use, the target and the link.
    const QMap<QString, QByteArray> before = contents(root);

    clickMoveTo(openWindow(), expand(target, root));

    QCOMPARE(m_env->messages().messages().size(), 1);
    const QString shown = m_env->messages().messages().first();
    QVERIFY2(shown.contains(told), qPrintable(shown));
    QCOMPARE(contents(root), before);
    QVERIFY(!QFile::exists(rememberedFile()));
    QCOMPARE(m_restarts, 0);
    QCOMPARE(m_quits, 0);
}

// The calendar's notes and a recipe note are written where the copy of a move looks for them,
// and deleting the item deletes its note there.
void TestDataFolder::notesLiveWhereTheMoveTakesThem()
{
    write(m_env->dataPath() + "/vorello-MealChoices.plist", kCatalogue);
    m_app->start();
    m_app->completeStartUp();
    auto* calendar = m_app->windows().showWindow<Calendar>();
    // Closing the calendar is expected to save the notes to VorelloPrep/VorelloCalData.txt.
    calendar->findChild<QPlainTextEdit*>("EditField1")->setPlainText("Guests");
    calendar->close();
    // The recipe note opened next is chosen from this shared selection.
    Module1::SelectedMeal = "Leek Soup";
    m_app->openRecipeNote();

    // The file list a move would copy, as paths relative to the data folder.
    const QStringList copied = DataFolderCopy::vorelloFiles(m_env->dataPath());
    QVERIFY2(
        copied.contains("VorelloPrep/Leek Soup.txt") && copied.contains("VorelloPrep/VorelloCalData.txt"),
        qPrintable(copied.join(", ")));
    // The note is opened at the path NotesFolder gives, so the note the user edits is the one a
    // move copies.
    QCOMPARE(m_env->desktop().openedFiles, QStringList { NotesFolder::notePath("Leek Soup") });

    auto* main = m_app->windows().existing<MenuChoices>();
    // Confirming the deletion must remove Leek Soup's note and keep the calendar notes.
    main->MenuItemChoices()->selectOnly(1);
    m_env->messages().queueConfirm(true);
    main->DeleteItem_Action();
    QVERIFY(!QFile::exists(m_env->dataPath() + "/VorelloPrep/Leek Soup.txt"));
    QVERIFY(QFile::exists(m_env->dataPath() + "/VorelloPrep/VorelloCalData.txt"));
}

QProcess* TestDataFolder::launch(
    const QString& home, const QStringList& arguments, const QString& environment)
{
    // The previous process, if any, is replaced; cleanup ends the last one.
    m_program = std::make_unique<TestProgram>(home);
    // Puts the preferences in home/config, where the tests write and check the remembered file.
    m_program->setVariable("XDG_CONFIG_HOME", home + "/config");
    if (!environment.isEmpty())
        m_program->setVariable("VORELLO_DATA_FOLDER", environment);
    return m_program->start(arguments);
}

void TestDataFolder::startUsesTheChosenFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("folder");
    QTest::newRow("remembered") << QStringList() << ""
                                << "@/synced";
    // The relative "opt" is expected to end up at home/opt.
    QTest::newRow("option over remembered") << QStringList { "--data-folder", "opt" } << ""
                                            << "@/opt";
    QTest::newRow("environment over remembered") << QStringList() << "@/env"
                                                 << "@/env";
}

// The real program, started as from a launcher, in a home of its own.
void TestDataFolder::startUsesTheChosenFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, folder);
    const QString home = m_elsewhere->path();
    folder = expand(folder, home);
    // Every row has a remembered choice that the option and environment rows must override.
    write(home + "/config/vorello-DataFolder.txt", "Vorello Data Folder\n" + home.toUtf8() + "/synced\n");

    QProcess* vorello = launch(home, arguments, expand(environment, home));
    QVERIFY(vorello->waitForStarted());
    // The lock file appearing in the expected folder shows the run uses it.
    QVERIFY(TestProgram::waitForLock(vorello, folder));
    // SIGTERM must end the run normally, with exit code 0.
    QVERIFY(TestProgram::endBySignal(vorello, SIGTERM));
    QCOMPARE(vorello->exitCode(), 0);
    // Every file went to the folder chosen; the preferences hold the remembered choice alone.
    QVERIFY(QFile::exists(folder + "/vorello-MealChoices.plist"));
    // Nothing but the remembered file was written to the preferences.
    QCOMPARE(QDir(home + "/config").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "vorello-DataFolder.txt" });
}

void TestDataFolder::startOnAnUnusableFolderEnds()
{
    const QString home = m_elsewhere->path();
    write(home + "/afile", "not a folder");
    QVERIFY(QDir().mkpath(home + "/config"));
    QProcess* vorello = launch(home, { "--data-folder", home + "/afile/data" }, "");
    // The run must end on its own within ten seconds, without a window to close.
    QVERIFY(vorello->waitForFinished(10000));
    // Exit code 2 marks a data folder that cannot be used.
    QCOMPARE(vorello->exitCode(), 2);
    const QString told = QString::fromLocal8Bit(vorello->readAllStandardError());
    QVERIFY2(told.contains(home + "/afile/data") && told.contains("is not a folder"), qPrintable(told));
    // An unusable folder is not remembered and nothing is written to the preferences.
    QVERIFY(QDir(home + "/config").isEmpty());
    // Still 12 bytes, the length of "not a folder": the plain file was left as it was.
    QCOMPARE(QFileInfo(home + "/afile").size(), qint64(12));
}

// Builds the application object and runs each test slot, with init before and cleanup after every
// row.
QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"

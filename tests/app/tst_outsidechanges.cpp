#include "AppFixture.h"
#include "app/App.h"
#include "calendar/Calendar.h"
#include "calendar/NotesTextArea.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/MenuChoices.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "plan/ShopOrders.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray readWhole(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

bool writeWhole(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Another program adding rows to the catalogue, one save per row, as plain programs do: either
// rewriting the file in place in two steps (truncated, then written in two parts with a pause
// between), or writing a file beside it and renaming that over it.
void addRowsFromOutside(const QByteArray& path, bool inPlace, int rows, std::atomic<int>& failures)
{
    for (int row = 0; row < rows; ++row) {
        QByteArray content = readWhole(path);
        if (!content.isEmpty() && !content.endsWith('\n'))
            content += '\n';
        content += "Outside " + QByteArray::number(row) + '\n';
        const size_t half = static_cast<size_t>(content.size() / 2);
        bool ok = false;
        if (inPlace) {
            const int fd = ::open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd >= 0) {
                ok = writeWhole(fd, content.constData(), half);
                ::usleep(300);
                ok = ok && writeWhole(fd, content.constData() + half, content.size() - half);
                ok = ::close(fd) == 0 && ok;
            }
        } else {
            const QByteArray temporary = path + ".outside~";
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ok = writeWhole(fd, content.constData(), content.size());
                ok = ::close(fd) == 0 && ok;
                ok = ok && ::rename(temporary.constData(), path.constData()) == 0;
            }
        }
        if (!ok)
            ++failures;
        ::usleep(1000 + 1000 * (row % 3));
    }
}

// One file whose content a window holds, and what the test does with it.
struct Subject
{
    QString fileName; // in the data folder
    QByteArray outside; // what the other program writes
    QStringList shownAfterOutside; // what the window shows once it took that in
    QByteArray ours; // the file after Vorello saved its own change over the other program's
    std::function<QStringList()> shown;
    std::function<void()> change; // a change of Vorello's own, not saved yet
    std::function<void()> save;
    bool changeShown = true; // the change is the window's, and it shows it
};

} // namespace

class TestOutsideChanges : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void outsideChange_data();
    void outsideChange();
    void catalogueChangedBeforeTheWatchStarts();
    void interleavedWritesLoseNothing();
    void quitWithNothingChangedWritesNothing();
    void concurrentWritersLoseNoRow_data();
    void concurrentWritersLoseNoRow();

private:
    void start();
    void click(QWidget* window, const char* name);
    void writeOutside(const QString& fileName, const QByteArray& bytes, bool byRename);
    QStringList conflictCopies() const; // file names, in the data folder and the notes folder
    Subject open(const QString& kind);

    MenuChoices* m_main = nullptr;
    ShopOrders m_heldOrders;
};

void TestOutsideChanges::init()
{
    setUpApp();
}

void TestOutsideChanges::cleanup()
{
    tearDownApp();
    m_main = nullptr;
}

void TestOutsideChanges::start()
{
    m_env->writeFile("vorello-MealChoices.plist", "Meal Choices\nSoup\n");
    m_env->writeFile("vorello-Soup.plist", "Soup\t4\nLeek\t2\tea\n");
    m_env->writeFile("vorello-MyIngredients.plist", "My Ingredients\nSaffron\n");
    m_env->writeFile("vorello-ShopOrders.txt", "Vorello Shop Orders\nShop\tMarket\n");
    QVERIFY(QDir().mkpath(m_env->filePath("VorelloPrep")));
    m_env->writeFile("VorelloPrep/VorelloCalData.txt", "Old notes");
    m_app->start();
    m_main = m_app->windows().existing<MenuChoices>();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QTRY_VERIFY(m_app->startUpDone());
}

void TestOutsideChanges::click(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(name);
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestOutsideChanges::writeOutside(const QString& fileName, const QByteArray& bytes, bool byRename)
{
    const QString path = m_env->filePath(fileName);
    const QString target = byRename ? path + ".tmp~" : path;
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    if (byRename)
        QVERIFY(::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0);
}

QStringList TestOutsideChanges::conflictCopies() const
{
    QStringList names;
    for (const QString& folder : { m_env->dataPath(), m_env->filePath("VorelloPrep") })
        names += QDir(folder).entryList({ "* (conflict *" }, QDir::Files);
    return names;
}

Subject TestOutsideChanges::open(const QString& kind)
{
    Subject subject;
    if (kind == "catalogue") {
        subject.fileName = "vorello-MealChoices.plist";
        subject.outside = "Meal Choices\nSoup\nStew\n";
        subject.shownAfterOutside = { "Soup", "Stew" };
        subject.ours = "Meal Choices\nSoup\nOurs\n";
        subject.shown = [this] { return m_main->catalogue()->columnTexts(0); };
        subject.change = [this] { m_main->insertRow(1, "Ours"); };
        // The save at quit.
        subject.save = [this] { QVERIFY(m_main->close()); };
    } else if (kind == "item in the editor") {
        m_main->MenuItemChoices()->selectOnly(0);
        click(m_main, "EditItem");
        auto* prompt = m_app->windows().existing<EditPrompt>();
        if (!prompt)
            return subject;
        click(prompt, "PushButton1");
        auto* editor = m_app->windows().existing<MyMenuItem>();
        subject.fileName = "vorello-Soup.plist";
        subject.outside = "Soup\t6\nLeek\t2\tea\nCarrot\t3\tea\n";
        subject.shownAfterOutside = { "Soup", "6", "Leek|2|ea", "Carrot|3|ea" };
        subject.ours = "Soup\t5\nLeek\t2\tea\n";
        subject.shown = [editor] {
            QStringList shown { editor->MenuItemName()->text(), editor->Feeds()->text() };
            for (const QStringList& row : editor->ingredientRows()->rows())
                shown.append(row.join('|'));
            return shown;
        };
        subject.change = [editor] { editor->Feeds()->setText("5"); };
        subject.save = [this, editor] {
            m_env->messages().queueChoice(0); // "Replace"
            click(editor, "SaveItem");
        };
    } else if (kind == "user ingredients") {
        auto* maintenance = m_app->windows().showWindow<IngredientsMaintenance>();
        subject.fileName = "vorello-MyIngredients.plist";
        subject.outside = "My Ingredients\nSaffron\nSumac\n";
        subject.shownAfterOutside = { "Saffron", "Sumac" };
        subject.ours = "My Ingredients\nSaffron\nZest\n";
        subject.shown = [maintenance] { return maintenance->additionalIngredients()->columnTexts(0); };
        subject.change = [this, maintenance] {
            maintenance->findChild<QLineEdit*>("NewIngredient")->setText("Zest");
            click(maintenance, "Add");
        };
        subject.save = [this, maintenance] { click(maintenance, "SaveList"); };
    } else if (kind == "calendar notes") {
        auto* calendar = m_app->windows().showWindow<Calendar>();
        subject.fileName = "VorelloPrep/VorelloCalData.txt";
        subject.outside = "Outside notes\nsecond line";
        subject.shownAfterOutside = { "Outside notes\nsecond line" };
        subject.ours = "Our notes";
        subject.shown = [calendar] { return QStringList { calendar->EditField1()->notes() }; };
        subject.change = [calendar] { calendar->EditField1()->setNotes("Our notes"); };
        subject.save = [calendar] { QVERIFY(calendar->close()); };
    } else if (kind == "shop orders") {
        // The shopping list holds the shops for its "Shop:" choice; the shops are changed and
        // saved in one step, so the change of Vorello's own is made on orders read before.
        Module1::NP = "2";
        m_main->MenuItemChoices()->selectOnly(0);
        m_main->ShowMenuItemAndIngredients();
        auto* plan = m_app->windows().get<ActivityMenu>();
        plan->ActivityDescription()->setText("Dinner");
        QTest::mouseClick(plan->findChild<QPushButton*>("PrepareShList"), Qt::LeftButton);
        auto* list = m_app->windows().existing<ShList>();
        if (!list)
            return subject;
        auto* choice = list->findChild<QComboBox*>("Shop");
        m_heldOrders = ShopOrders();
        m_heldOrders.load();
        subject.fileName = "vorello-ShopOrders.txt";
        subject.outside = "Vorello Shop Orders\nShop\tMarket\nShop\tBakery\n";
        subject.shownAfterOutside = { "None", "Bakery", "Market" };
        subject.ours = "Vorello Shop Orders\nShop\tMarket\nShop\tCorner\n";
        subject.shown = [choice] {
            QStringList shown;
            for (int i = 0; i < choice->count(); ++i)
                shown.append(choice->itemText(i));
            return shown;
        };
        subject.change = [this] { m_heldOrders.addShop("Corner"); };
        subject.changeShown = false;
        subject.save = [this] { QVERIFY(m_heldOrders.save().ok); };
    }
    return subject;
}

void TestOutsideChanges::catalogueChangedBeforeTheWatchStarts()
{
    // The catalogue's watch starts after the first paint: a change made between the reading and
    // then is shown all the same.
    m_env->writeFile("vorello-MealChoices.plist", "Meal Choices\nSoup\n");
    m_app->start();
    m_main = m_app->windows().existing<MenuChoices>();
    QCOMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Soup" });
    writeOutside("vorello-MealChoices.plist", "Meal Choices\nSoup\nStew\n", true);
    QTRY_VERIFY(m_app->startUpDone());
    QTRY_COMPARE(m_main->catalogue()->columnTexts(0), (QStringList { "Soup", "Stew" }));
    // And the watch is on: a later change is shown too.
    writeOutside("vorello-MealChoices.plist", "Meal Choices\nStew\n", false);
    QTRY_COMPARE(m_main->catalogue()->columnTexts(0), QStringList { "Stew" });
    QCOMPARE(m_env->messages().messages(), QStringList());
}

void TestOutsideChanges::outsideChange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byRename"); // else rewritten in place
    QTest::addColumn<bool>("unsaved"); // Vorello holds a change of its own

    for (const char* kind :
        { "catalogue", "item in the editor", "user ingredients", "calendar notes", "shop orders" }) {
        for (const bool byRename : { true, false }) {
            for (const bool unsaved : { false, true }) {
                QTest::addRow("%s, %s, %s", kind, byRename ? "renamed over" : "in place",
                    unsaved ? "unsaved change" : "nothing unsaved")
                    << QString(kind) << byRename << unsaved;
            }
        }
    }
}

void TestOutsideChanges::outsideChange()
{
    QFETCH(QString, kind);
    QFETCH(bool, byRename);
    QFETCH(bool, unsaved);
    start();
    const Subject subject = open(kind);
    QVERIFY2(subject.shown, "the window did not open");
    const QStringList before = subject.shown();

    if (!unsaved) {
        // Shown at once, quietly; the file is left as the other program wrote it.
        writeOutside(subject.fileName, subject.outside, byRename);
        QTRY_COMPARE(subject.shown(), subject.shownAfterOutside);
        QCOMPARE(m_env->readFile(subject.fileName), subject.outside);
        // Taken in as read: a later change and save of Vorello's own is no conflict.
        if (kind != "shop orders") {
            subject.change();
            subject.save();
            QVERIFY(m_env->readFile(subject.fileName) != subject.outside);
        }
        QCOMPARE(conflictCopies(), QStringList());
        QCOMPARE(m_env->messages().messages(), QStringList());
        return;
    }

    subject.change();
    const QStringList changed = subject.shown();
    writeOutside(subject.fileName, subject.outside, byRename);
    if (subject.changeShown) {
        // The window keeps its change; the check at the save finds the other version.
        QVERIFY(changed != before);
        QTest::qWait(200);
        QCOMPARE(subject.shown(), changed);
    }
    subject.save();
    QCOMPARE(m_env->readFile(subject.fileName), subject.ours);
    const QString copyName = QFileInfo(subject.fileName).fileName() + " (conflict 2026-12-12 09-30-00)";
    QCOMPARE(conflictCopies(), QStringList { copyName });
    const QString copyPath = QFileInfo(m_env->filePath(subject.fileName)).dir().filePath(copyName);
    QCOMPARE(m_env->readFile(QDir(m_env->dataPath()).relativeFilePath(copyPath)), subject.outside);
    QCOMPARE(m_env->messages().messages().size(), 1);
    const QString message = m_env->messages().messages().first();
    QVERIFY2(message.contains("\"" + QDir::toNativeSeparators(m_env->filePath(subject.fileName)) + "\""),
        qPrintable(message));
    QVERIFY2(message.contains("\"" + QDir::toNativeSeparators(copyPath) + "\""), qPrintable(message));
    QVERIFY(message.contains("Nothing was lost."));
}

void TestOutsideChanges::interleavedWritesLoseNothing()
{
    // Another program and Vorello take turns on the catalogue; each adds a row of its own in every
    // turn. Sometimes Vorello sees the other's change before its own, sometimes only when saving.
    start();
    const QString fileName = "vorello-MealChoices.plist";
    QStringList written { "Soup" };
    int saves = 0;
    for (int turn = 0; turn < 200; ++turn) {
        const QString outsideRow = QStringLiteral("Outside %1").arg(turn);
        writeOutside(fileName, m_env->readFile(fileName) + outsideRow.toUtf8() + '\n', turn % 2 == 0);
        written.append(outsideRow);
        if (turn % 3 != 0)
            QCoreApplication::processEvents();
        const QString ourRow = QStringLiteral("Vorello %1").arg(turn);
        m_main->insertRow(m_main->rowCount(), ourRow);
        written.append(ourRow);
        if (turn % 5 == 0)
            QCoreApplication::processEvents();
        QVERIFY(m_main->SaveMealChoices());
        ++saves;
        if (turn % 7 == 0)
            QCoreApplication::processEvents();
    }
    QVERIFY(m_main->close()); // the save at quit as well
    QCOMPARE(saves, 200);

    QStringList versions { fileName };
    versions += conflictCopies();
    QSet<QString> found;
    for (const QString& version : std::as_const(versions)) {
        const QStringList lines = m_env->readLines(version);
        QCOMPARE(lines.value(0), QString("Meal Choices"));
        for (const QString& line : lines.mid(1))
            found.insert(line);
    }
    QStringList lost;
    for (const QString& row : std::as_const(written)) {
        if (!found.contains(row))
            lost.append(row);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(", ")));
    QCOMPARE(written.size(), 401);
    // Each copy was told of once; what the file holds last is Vorello's, with its last row.
    QCOMPARE(m_env->messages().messages().size(), versions.size() - 1);
    QVERIFY(m_env->readLines(fileName).contains("Vorello 199"));
    qInfo("%lld conflict copies", static_cast<long long>(versions.size() - 1));
}

void TestOutsideChanges::quitWithNothingChangedWritesNothing()
{
    // Quitting with the catalogue, the calendar and the user's ingredients open and nothing
    // changed leaves every file as it was: the same file with the same time, nothing added.
    start();
    m_app->windows().showWindow<Calendar>();
    m_app->windows().showWindow<IngredientsMaintenance>();
    const auto snapshot = [this] {
        QStringList states;
        QDirIterator files(m_env->dataPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            struct stat info = {};
            ::stat(QFile::encodeName(path).constData(), &info);
            states.append(QStringLiteral("%1 %2 %3.%4")
                              .arg(QDir(m_env->dataPath()).relativeFilePath(path))
                              .arg(info.st_ino)
                              .arg(info.st_mtim.tv_sec)
                              .arg(info.st_mtim.tv_nsec));
        }
        states.sort();
        return states;
    };
    const QStringList before = snapshot();
    QTest::qWait(20); // a rewrite would show in the times as well
    QVERIFY(m_main->close());
    QCOMPARE(snapshot(), before);
    QCOMPARE(m_env->messages().messages(), QStringList());
}

void TestOutsideChanges::concurrentWritersLoseNoRow_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("rewritten in place in two steps") << true;
    QTest::newRow("renamed over") << false;
}

void TestOutsideChanges::concurrentWritersLoseNoRow()
{
    // Another program adds rows while Vorello adds and saves rows of its own, at the same time:
    // every row the other program wrote must end up in the file or in a conflict copy. (What
    // the other program itself writes over, from a version it read before Vorello's save, is
    // its own doing and not counted.)
    QFETCH(bool, inPlace);
    const int outsideRows = 400;
    const int saves = 120;
    start();
    const QString fileName = "vorello-MealChoices.plist";
    std::atomic<int> failures { 0 };
    std::atomic<bool> done { false };
    std::thread outside([&] {
        addRowsFromOutside(QFile::encodeName(m_env->filePath(fileName)), inPlace, outsideRows, failures);
        done = true;
    });
    for (int save = 0; save < saves; ++save) {
        m_main->insertRow(m_main->rowCount(), QStringLiteral("Vorello %1").arg(save));
        m_main->SaveMealChoices();
        // Spread over the other program's run; its changes are taken in meanwhile.
        QTest::qWait(done ? 0 : 8);
    }
    outside.join();
    QVERIFY(m_main->close());
    QCOMPARE(failures.load(), 0);

    QStringList versions { fileName };
    versions += conflictCopies();
    QSet<QString> found;
    for (const QString& version : std::as_const(versions)) {
        for (const QString& line : m_env->readLines(version))
            found.insert(line);
    }
    QStringList lost;
    for (int row = 0; row < outsideRows; ++row) {
        if (!found.contains(QStringLiteral("Outside %1").arg(row)))
            lost.append(QString::number(row));
    }
    qInfo("%lld of %d outside rows lost, %lld conflict copies", static_cast<long long>(lost.size()),
        outsideRows, static_cast<long long>(versions.size() - 1));
    QVERIFY2(lost.isEmpty(), qPrintable("lost: " + lost.join(", ")));
}

QTEST_MAIN(TestOutsideChanges)
#include "tst_outsidechanges.moc"

/*
 * Builds bad data files and checks how start-up and saving treat them. The data-driven rows pair
 * each of two data files with five kinds of damage. An empty reason expects no "could not"
 * message; otherwise exactly one message naming the file, the reason and "left untouched" is
 * expected. Unprivileged switches the effective user while a row needs permissions to count, and
 * is reset after quitting so the checks can read the file again.
 * unreadableItemFileIsNeverWrittenOver carries an unreadable item file through opening and saving
 * in the item editor.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/MenuChoices.h"
#include "editor/MyMenuItem.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// Start-up over data files that are not what they should be: a folder, a FIFO, a file that may
// not be read, garbage bytes, a 10 MB line. No hang, no crash, a message that says what is wrong,
// and the file exactly as it was after quitting.
class TestBadData : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startUpOverABadFile_data();
    void startUpOverABadFile();
    void unreadableItemFileIsNeverWrittenOver();
};

namespace {

// Permissions mean nothing to root: the test acts as "nobody" while it needs them to.
class Unprivileged
{
public:
    // Acts only when running as root, and then hands the data folder over before switching.
    // m_switched is true only if both the chown and the seteuid succeed.
    explicit Unprivileged(const QString& folder)
    {
        if (::geteuid() != 0)
            return;
        m_switched
            = ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0 && ::seteuid(65534) == 0;
    }
    ~Unprivileged()
    {
        // Restores root as the effective user; the result is ignored.
        if (m_switched) [[maybe_unused]]
            const int result = ::seteuid(0);
    }
    // False only for a root process whose switch failed; callers then skip the test.
    bool active() const { return m_switched || ::geteuid() != 0; }

private:
    bool m_switched = false;
};

QByteArray garbage()
{
    // The fixed seed gives the same 64 KiB on each run, so a failure can be repeated.
    QRandomGenerator random(9);
    QByteArray bytes(64 * 1024, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace

void TestBadData::init()
{
    setUpApp();
}

void TestBadData::cleanup()
{
    tearDownApp();
}

void TestBadData::startUpOverABadFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: the file reads
    // Five rows for each of the two files, ten in all.
    for (const char* file : { "vorello-MealChoices.plist", "vorello-MyIngredients.plist" }) {
        QTest::addRow("%s, folder", file) << file << "folder"
                                          << "it is a folder, not a file";
        QTest::addRow("%s, FIFO", file) << file << "fifo"
                                        << "it is not an ordinary file";
        QTest::addRow("%s, unreadable", file) << file << "unreadable"
                                              << "Permission denied";
        QTest::addRow("%s, garbage", file) << file << "garbage"
                                           << "";
        QTest::addRow("%s, 10 MB line", file) << file << "long line"
                                              << "";
    }
}

void TestBadData::startUpOverABadFile()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = m_env->filePath(file);
    QByteArray content;
    if (kind == "folder") {
        // A subfolder is put inside, so the check after quitting can see the folder was left as it
        // was.
        QVERIFY(QDir().mkpath(path + "/inside"));
    } else if (kind == "fifo") {
        // A FIFO with no writer, on which an ordinary blocking read would wait forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else {
        // "long line" is a header, one item and then 10 MiB of 'x' with no newline. "unreadable"
        // gets well-formed content, so only its permissions are wrong.
        content = kind == "garbage" ? garbage()
            : kind == "long line"   ? "Header\nSoup\n" + QByteArray(10 * 1024 * 1024, 'x')
                                    : QByteArray("Meal Choices\n* Soups\nLeek Soup\nBread\n");
        m_env->writeFile(file, content);
    }
    std::unique_ptr<Unprivileged> user;
    if (kind == "unreadable") {
        // Write-only for the owner. Root ignores this, hence the switch to another user.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        user = std::make_unique<Unprivileged>(m_env->dataPath());
        if (!user->active())
            QSKIP("cannot act as a user without root's rights here");
    }

    m_app->start();
    QVERIFY(m_app->windows().existing<MenuChoices>());
    QTRY_VERIFY(m_app->startUpDone()); // the messages of loading come after the first paint
    QTest::qWait(10); // and some of them a turn of the event loop later
    QStringList problems;
    for (const QString& message : m_env->messages().messages()) {
        // Only messages containing "could not" count as problems; any other messages are ignored.
        if (message.contains("could not"))
            problems << message;
    }
    if (reason.isEmpty()) {
        QCOMPARE(problems, QStringList());
    } else {
        QCOMPARE(problems.size(), 1);
        QVERIFY2(
            problems.first().contains("could not read the file \"" + QDir::toNativeSeparators(path) + "\""),
            qPrintable(problems.first()));
        QVERIFY(problems.first().contains(reason));
        QVERIFY(problems.first().contains("left untouched"));
    }
    m_app->quit();
    // Root is restored after quit, so the checks below may read the file and change its
    // permissions.
    user.reset();

    QFileInfo info(path);
    if (kind == "folder") {
        QVERIFY(info.isDir());
        QVERIFY(QFileInfo(path + "/inside").isDir());
    } else if (kind == "fifo") {
        struct stat status = {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    } else {
        // Read permission is given back before reading, which only the unreadable row needs; the
        // bytes must match those written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(m_env->readFile(file), content);
    }
    // For every kind, no file matching "*vorello-save*", hidden ones included, may remain in the
    // data folder.
    QVERIFY(QDir(m_env->dataPath()).entryList({ "*vorello-save*" }, QDir::Files | QDir::Hidden).isEmpty());
}

void TestBadData::unreadableItemFileIsNeverWrittenOver()
{
    // A catalogue with the single item Stew, whose item file is then made write-only.
    m_env->writeFile("vorello-MealChoices.plist", "Meal Choices\nStew\n");
    m_env->writeFile("vorello-Stew.plist", "Stew\t4\nWater\t1\tcup\n");
    QVERIFY(QFile::setPermissions(m_env->filePath("vorello-Stew.plist"), QFile::WriteOwner));
    auto user = std::make_unique<Unprivileged>(m_env->dataPath());
    if (!user->active())
        QSKIP("cannot act as a user without root's rights here");
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    main->MenuItemChoices()->selectOnly(0);
    // Stew is selected, Edit is pressed, and EditPrompt's PushButton1 is clicked. The read failure
    // must produce exactly one message.
    QTest::mouseClick(main->findChild<QPushButton*>("EditItem"), Qt::LeftButton);
    QTest::mouseClick(
        m_app->windows().existing<EditPrompt>()->findChild<QPushButton*>("PushButton1"), Qt::LeftButton);
    QCOMPARE(m_env->messages().messages().size(), 1);
    QVERIFY(m_env->messages().messages().first().contains("could not read"));

    // The user types the item in again and replaces it: the file is still not written over.
    auto* editor = m_app->windows().existing<MyMenuItem>();
    editor->MenuItemName()->setText("Stew");
    editor->Feeds()->setText("2");
    editor->ingredientRows()->appendRow({ "Salt", "1", "tsp" });
    // Queued before the click, so the question that saving raises is answered at once.
    m_env->messages().queueChoice(0);
    QTest::mouseClick(editor->findChild<QPushButton*>("SaveItem"), Qt::LeftButton);
    QCOMPARE(m_env->messages().messages().size(), 2);
    QVERIFY(m_env->messages().messages().last().contains("left untouched"));
    user.reset();
    QFile::setPermissions(m_env->filePath("vorello-Stew.plist"), QFile::ReadOwner | QFile::WriteOwner);
    // After all of this, the item file still holds exactly the bytes written at the start.
    QCOMPARE(m_env->readFile("vorello-Stew.plist"), QByteArray("Stew\t4\nWater\t1\tcup\n"));
}

QTEST_MAIN(TestBadData)
#include "tst_baddata.moc"

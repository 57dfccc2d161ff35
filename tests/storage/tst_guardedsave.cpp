/*
 * Exercises guarded saving, which compares the file on disk with the bytes last read (the base)
 * before replacing it, and the watch that reports outside changes. The helpers write files the way
 * other programs do, in place or by rename, and read back contents and inode and time. init()
 * turns swapping on and gives GuardedSave a fixed clock and a collector of user messages, so
 * conflict-copy names are known strings and every message lands in m_told. The tables run each
 * save case with swapping on and off, checking the result flags, the file, any conflict copy and
 * the messages.
 */
#include "storage/AtomicSave.h"
#include "storage/FileWatch.h"
#include "storage/GuardedSave.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed moment returned by the clock set up in init(); it makes the conflict-copy name in the save
// tests a known string that can be compared exactly.
const QDateTime ConflictTime(QDate(2026, 12, 14), QTime(10, 15, 2));

// Truncates and rewrites the same file, so its inode stays. A failed check here marks the test as
// failed but returns only from this helper.
void writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// As most programs save: a new file renamed over the old one.
void writeByRename(const QString& path, const QByteArray& bytes)
{
    // The temporary sits beside the target, so the rename stays in one directory and puts a new
    // inode in place of the old file.
    writeInPlace(path + ".other-tmp", bytes);
    QVERIFY(::rename(QFile::encodeName(path + ".other-tmp").constData(), QFile::encodeName(path).constData())
        == 0);
}

// Zero-initialised and the result of stat ignored, so for a missing file the fields the tests
// compare read as zero rather than as garbage.
struct stat stateOf(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Returns the same "<missing>" marker the save table uses for an absent file, so a missing file
// compares equal to that row's onDisk.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestGuardedSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void saveLooksAtTheFileFirst_data();
    void saveLooksAtTheFileFirst();
    void conflictCopiesAreNumberedAndNoDataFile();
    void conflictCopyThatCannotBeMadeLeavesTheFile();
    void watchSeesEveryChange_data();
    void watchSeesEveryChange();
    void watchWaitsForAWriterToFinish();
    void unchangedFileIsLeftAlone_data();
    void unchangedFileIsLeftAlone();

private:
    // Each text the save handed to the user-message service, in order; emptied by init() so each
    // test sees only its own messages.
    QStringList m_told;
};

void TestGuardedSave::init()
{
    m_told.clear();
    // Reset before every test function, since tests switch swapping off and the setting outlives
    // the test that changed it.
    GuardedSave::setSwapFiles(true);
    // The message lambda captures this, so texts go to the running test object's m_told.
    GuardedSave::setServices(
        [] { return ConflictTime; }, [this](const QString& text) { m_told.append(text); });
}

void TestGuardedSave::saveLooksAtTheFileFirst_data()
{
    QTest::addColumn<QByteArray>("onDisk"); // "<missing>": no file
    // With hasBase false, write() gets a null base: the file was never read, and the save compares
    // nothing.
    QTest::addColumn<bool>("hasBase");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QByteArray>("expectedFile");
    QTest::addColumn<bool>("conflict"); // the file's version kept beside it, and the user told
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("swap"); // else as on a file system that cannot swap files

    // One-line contents: A is the version read, B ours, O the other program's.
    const QByteArray A("A\n"), B("B\n"), O("O\n"), missing("<missing>");
    for (const bool swap : { true, false }) {
        const char* way = swap ? "swapped" : "renamed";
        // Columns in order: onDisk, hasBase, base, ours, expected file, conflict, written, swap.
        // Here the disk still holds A, so B is written with no copy.
        QTest::addRow("unchanged since read, %s", way) << A << true << A << B << B << false << true << swap;
        // Disk O differs from base A and from ours B: O is kept as a conflict copy and B is
        // written.
        QTest::addRow("both changed, %s", way) << O << true << A << B << B << true << true << swap;
        // Ours equals the base, so there is nothing to save: the write is skipped and the other
        // program's O stays.
        QTest::addRow("only the other program changed, %s", way)
            << O << true << A << A << O << false << false << swap;
        // The disk already holds ours, so nothing conflicts even though it differs from the base.
        QTest::addRow("both made the same change, %s", way)
            << B << true << A << B << B << false << true << swap;
        // A file removed since the read is simply written again; there is nothing to keep a copy
        // of.
        QTest::addRow("removed meanwhile, %s", way)
            << missing << true << A << B << B << false << true << swap;
        // An empty base with hasBase set stands for a file read as absent; a file that appeared
        // since counts as a conflict.
        QTest::addRow("made meanwhile where none was, %s", way)
            << O << true << QByteArray() << B << B << true << true << swap;
        // An emptied file differs from base A, so even its empty contents are kept as a copy.
        QTest::addRow("emptied meanwhile, %s", way)
            << QByteArray() << true << A << B << B << true << true << swap;
        QTest::addRow("never read: written as always, %s", way)
            << O << false << QByteArray() << B << B << false << true << swap;
    }
}

void TestGuardedSave::saveLooksAtTheFileFirst()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, hasBase);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, ours);
    QFETCH(QByteArray, expectedFile);
    QFETCH(bool, conflict);
    QFETCH(bool, written);
    QFETCH(bool, swap);
    // Switches off swapping for the renamed rows; init() has already set it on.
    GuardedSave::setSwapFiles(swap);

    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-MealChoices.plist");
    // In the missing row nothing is written, so the save finds no file.
    if (onDisk != "<missing>")
        writeByRename(path, onDisk);
    // The base's address is passed only when the row has one; nullptr means nothing to compare
    // against.
    const GuardedSave::Result result = GuardedSave::write(path, ours, hasBase ? &base : nullptr);
    // ok holds in every row, conflicts included: keeping the other version beside the file lets
    // the save go ahead.
    QVERIFY(result.ok);
    QCOMPARE(result.written, written);
    QCOMPARE(contentOf(path), expectedFile);

    if (conflict) {
        // The copy's name is the data file's name plus a bracketed stamp from the fixed clock,
        // with hyphens in the time.
        const QString copyPath = path + " (conflict 2026-12-14 10-15-02)";
        QCOMPARE(result.conflictCopy, copyPath);
        QCOMPARE(contentOf(copyPath), onDisk);
        QCOMPARE(m_told.size(), 1);
        QCOMPARE(m_told.first(), GuardedSave::conflictMessage(path, copyPath));
        // The message quotes the file's path in native separators, directly followed by a closing
        // quote.
        QVERIFY(m_told.first().contains(QDir::toNativeSeparators(path) + "\""));
        QVERIFY(m_told.first().contains(QDir::toNativeSeparators(copyPath)));
        QVERIFY(m_told.first().contains("Nothing was lost."));
    } else {
        QVERIFY(result.conflictCopy.isEmpty());
        QVERIFY(m_told.isEmpty());
        // No copy and no temporary: the data file is alone in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "vorello-MealChoices.plist" });
    }
}

void TestGuardedSave::conflictCopiesAreNumberedAndNoDataFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-MealChoices.plist");
    QByteArray base = "Meal Choices\n";
    // Each of three rounds has another program rewrite the file, then saves over our last base, so
    // each round makes a new conflict copy.
    writeByRename(path, base);
    QStringList copies;
    for (int i = 1; i <= 3; ++i) {
        writeByRename(path, "Meal Choices\nOutside " + QByteArray::number(i) + "\n");
        const QByteArray ours = "Meal Choices\nOurs " + QByteArray::number(i) + "\n";
        const GuardedSave::Result result = GuardedSave::write(path, ours, &base);
        QVERIFY(result.ok);
        QCOMPARE(contentOf(result.conflictCopy), "Meal Choices\nOutside " + QByteArray::number(i) + "\n");
        copies.append(QFileInfo(result.conflictCopy).fileName());
        // Our bytes become the base, as after a save that went through, so the next conflict comes
        // only from the outside write.
        base = ours;
    }
    // All three copies are made in the same fixed second: the first takes the plain stamp, later
    // ones add a counter starting at 2.
    QCOMPARE(copies,
        QStringList({ "vorello-MealChoices.plist (conflict 2026-12-14 10-15-02)",
            "vorello-MealChoices.plist (conflict 2026-12-14 10-15-02 2)",
            "vorello-MealChoices.plist (conflict 2026-12-14 10-15-02 3)" }));
    QCOMPARE(m_told.size(), 3);
    for (const QString& copy : std::as_const(copies)) {
        QVERIFY(GuardedSave::isConflictCopyName(copy));
        // A conflict copy is not mistaken for a leftover of a cut-short save, so removeLeftovers
        // keeps it.
        QVERIFY(!AtomicSave::isLeftoverName(copy));
        // No colon, a character some file systems refuse in names.
        QVERIFY(!copy.contains(':'));
    }
    QVERIFY(!GuardedSave::isConflictCopyName("vorello-MealChoices.plist"));
    // The clean-up of cut-short saves at start-up leaves them where they are.
    QCOMPARE(AtomicSave::removeLeftovers(dir.path()), 0);
    // The data file plus its three copies.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

void TestGuardedSave::conflictCopyThatCannotBeMadeLeavesTheFile()
{
    // A name so long that the conflict copy's name is beyond what the file system allows.
    for (const bool swap : { true, false }) {
        GuardedSave::setSwapFiles(swap);
        QTemporaryDir dir;
        // The name of 225 characters plus the extension still fits, but with the conflict stamp
        // added the copy's name does not.
        const QString path = dir.filePath(QString(225, 'x') + ".txt");
        const QByteArray base = "A\n";
        writeByRename(path, "O\n");
        const GuardedSave::Result result = GuardedSave::write(path, "B\n", &base);
        // When the copy cannot be made, the save fails rather than write over the other program's
        // version: the file keeps O, no message goes out and no stray file stays.
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains("another program changed it"));
        QCOMPARE(contentOf(path), QByteArray("O\n"));
        QVERIFY(m_told.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

void TestGuardedSave::watchSeesEveryChange_data()
{
    QTest::addColumn<QString>("how");
    // Four ways the file can change: rename over it, rewrite in place, remove and make again, and
    // an atomic save of our own.
    QTest::newRow("renamed over") << "rename";
    QTest::newRow("rewritten in place") << "in place";
    QTest::newRow("removed, then made again") << "remove";
    QTest::newRow("replaced by a save of ours") << "atomic";
}

void TestGuardedSave::watchSeesEveryChange()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-Staples.txt");
    writeByRename(path, "first\n");
    FileWatch watch;
    watch.watch(path);
    // The spy is made after watch(), so only later changes count.
    QSignalSpy changed(&watch, &FileWatch::changed);
    // Twice: the watch must follow the file that took the first one's place.
    for (const QByteArray& bytes : { QByteArray("second\n"), QByteArray("third\n") }) {
        // Cleared each round, so the wait below is for this change and not the one before.
        changed.clear();
        if (how == "rename") {
            writeByRename(path, bytes);
        } else if (how == "in place") {
            writeInPlace(path, bytes);
        } else if (how == "atomic") {
            QVERIFY(AtomicSave::writeBytes(path, bytes).ok);
        } else {
            // Removal alone must already signal; the file is then made anew, and the watch must
            // still follow it.
            QVERIFY(QFile::remove(path));
            QTRY_VERIFY(!changed.isEmpty());
            changed.clear();
            writeInPlace(path, bytes);
        }
        // Polls, running the event loop, until a signal arrives or the default timeout runs out.
        QTRY_VERIFY(!changed.isEmpty());
    }
    // Once stopped, nothing more.
    watch.stop();
    // Lets events left from the last change be handled before the spy is cleared.
    QTest::qWait(50);
    changed.clear();
    writeByRename(path, "fourth\n");
    // Longer than the settling delay, so any signal that was going to come has had time.
    QTest::qWait(FileWatch::SettleMs + 200);
    QVERIFY(changed.isEmpty());
}

void TestGuardedSave::watchWaitsForAWriterToFinish()
{
    // Another program truncates the file and writes it in two steps, pausing between them for
    // longer than a burst of changes takes to settle: what is on disk meanwhile is no version of
    // the file, and the holder hears of the change only once the program is done.
    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-MealChoices.plist");
    writeByRename(path, "Meal Choices\nSoup\n");
    FileWatch watch;
    watch.watch(path);
    QSignalSpy changed(&watch, &FileWatch::changed);
    // Truncates in place, with no rename, like a writer that has only begun.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "Meal Choices\n", 13), ssize_t(13));
    // Three settling periods pass while the file holds only its first part, and still no signal
    // may come.
    QTest::qWait(3 * FileWatch::SettleMs);
    QVERIFY(changed.isEmpty());
    QCOMPARE(::write(fd, "Soup\nStew\n", 10), ssize_t(10));
    QCOMPARE(::close(fd), 0);
    // Exactly one signal for the whole write, once the descriptor is closed.
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(contentOf(path), QByteArray("Meal Choices\nSoup\nStew\n"));
}

void TestGuardedSave::unchangedFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("how");
    // Saves that would write exactly what the file already holds, through the guarded save and the
    // atomic one.
    QTest::newRow("guarded, as last read") << "guarded";
    QTest::newRow("guarded, never read") << "guarded without base";
    QTest::newRow("guarded, another program wrote the same") << "guarded, same change";
    QTest::newRow("atomic") << "atomic";
    QTest::newRow("atomic through a link") << "atomic through a link";
}

void TestGuardedSave::unchangedFileIsLeftAlone()
{
    // A save that would write what the file holds writes nothing: in a synced folder the file
    // stays as it was (the same file, the same time), and no temporary file comes and goes.
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath("vorello-MealChoices.plist");
    const QByteArray bytes = "Meal Choices\nSoup\n";
    writeByRename(path, bytes);
    // Where the save is aimed; for the link row it is a symbolic link to path, while stat of path
    // still checks the target.
    QString savedPath = path;
    if (how == "atomic through a link") {
        savedPath = dir.filePath("link");
        QVERIFY(QFile::link(path, savedPath));
    }
    // Inode and modification time before the save: a rewrite would change the time, a replacement
    // the inode.
    const struct stat before = stateOf(path);
    QTest::qWait(20); // a rewrite would show in the time as well
    if (how.startsWith("atomic")) {
        QVERIFY(AtomicSave::writeBytes(savedPath, bytes).ok);
    } else {
        // In the same-change row the base differs from the disk, but the disk already holds ours.
        const QByteArray base = how == "guarded, same change" ? QByteArray("Meal Choices\n") : bytes;
        const GuardedSave::Result result
            = GuardedSave::write(path, bytes, how == "guarded without base" ? nullptr : &base);
        QVERIFY(result.ok);
        // written is true although no byte moved: the file already holds what was meant to be
        // saved.
        QVERIFY(result.written);
    }
    const struct stat after = stateOf(path);
    // Same inode means not replaced; same seconds and nanoseconds mean not rewritten.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(contentOf(path), bytes);
    QVERIFY(m_told.isEmpty());

    // A change is written as ever.
    QVERIFY(AtomicSave::writeBytes(savedPath, bytes + "Stew\n").ok);
    QCOMPARE(contentOf(path), bytes + "Stew\n");
    // A real change made through the link replaces the target with a new inode, so the link was
    // followed, not replaced itself.
    QVERIFY(stateOf(path).st_ino != before.st_ino);
}

// A core application without a GUI is enough for the event loop that drives the watch and the spy.
QTEST_GUILESS_MAIN(TestGuardedSave)
#include "tst_guardedsave.moc"

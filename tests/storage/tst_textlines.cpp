/*
 * Tests the shared text helpers: line splitting that accepts LF, CRLF and lone CR and reads lines
 * that are not UTF-8 byte for byte; tab-separated field lookup; atomic saves through a temporary
 * file, and removal of the leftovers of saves cut short; refusal to read or write over anything
 * but a regular file or a missing path; file-stem checks; and the case-folded comparison and
 * stable sort used to order names.
 */
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"
#include "storage/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TestTextLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsEveryLineEnd_data();
    void splitsEveryLineEnd();
    void fields_data();
    void fields();
    void badBytesNeverLoseText();
    void writesUtf8WithLf();
    void failedWriteKeepsTheOldFile();
    void leftoversOfCutShortSavesAreRemoved();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void safeFileStems_data();
    void safeFileStems();
    void comparisonIsThatOfTheFoldedTexts_data();
    void comparisonIsThatOfTheFoldedTexts();
    void sortIgnoresCaseAndKeepsEqualNamesInOrder_data();
    void sortIgnoresCaseAndKeepsEqualNamesInOrder();
};

void TestTextLines::splitsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList { "a", "b" };
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList { "a", "b" };
    // CRLF counts as one end, a lone CR and LF each as one, and a last line without an end is
    // still a line.
    QTest::newRow("mixed, no final end") << QByteArray("a\r\nb\rc\nd") << QStringList { "a", "b", "c", "d" };
    QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << QStringList { "a", "", "", "b" };
    // Two CRs are two ends, so an empty line lies between them.
    QTest::newRow("cr cr is two ends") << QByteArray("a\r\rb") << QStringList { "a", "", "b" };
    // An empty file has no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList {};
    QTest::newRow("utf8") << QByteArray("Cr\xc3\xa8me\n") << QStringList { QStringLiteral("Crème") };
    // Only a byte-order mark at the very start is dropped; a later one stays as the character
    // 0xFEFF at the start of its line.
    QTest::newRow("bom only at the very start dropped")
        << QByteArray("\xef\xbb\xbf" "a\n\xef\xbb\xbf" "b\n") << QStringList { "a", QChar(0xFEFF) + QString("b") };
}

void TestTextLines::splitsEveryLineEnd()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QCOMPARE(TextLines::split(content), lines);
}

void TestTextLines::fields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "a\tb\tc" << 1 << "a";
    QTest::newRow("third") << "a\tb\tc" << 3 << "c";
    // Fields are numbered from 1; a field asked for past the last tab is empty.
    QTest::newRow("missing") << "a\tb" << 3 << "";
    QTest::newRow("no tab") << "name" << 2 << "";
    QTest::newRow("empty middle") << "a\t\tc" << 2 << "";
    // Fields after the one asked for are ignored, not joined into it.
    QTest::newRow("beyond named") << "a\tb\tc\td" << 3 << "c";
    // Blanks inside a field are kept as they are.
    QTest::newRow("blanks kept") << " a \t b " << 2 << " b ";
}

void TestTextLines::fields()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(TextLines::field(line, n), expected);
}

void TestTextLines::badBytesNeverLoseText()
{
    // A line that is not UTF-8 is read byte for byte; its neighbours are unaffected, NULs and
    // very long lines are plain characters.
    QByteArray content("good\n");
    // A line that is not valid UTF-8 comes back as Latin-1, byte for byte, and only that line.
    content += "caf\xe9\n";
    // The explicit length 11 keeps the NUL in the array; the line holds 10 characters, NUL
    // included.
    content += QByteArray("nul\0inside\n", 11);
    // Two million characters in one line must survive whole.
    content += QByteArray(2'000'000, 'x') + "\nlast";
    const QStringList lines = TextLines::split(content);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QString("good"));
    QCOMPARE(lines.at(1), QString::fromLatin1("caf\xe9"));
    QCOMPARE(lines.at(2).size(), 10);
    QCOMPARE(lines.at(3).size(), 2'000'000);
    QCOMPARE(lines.at(4), QString("last"));
}

void TestTextLines::writesUtf8WithLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    // Lines are joined with LF, with one final LF, and the empty line is kept.
    QVERIFY(AtomicSave::writeLines(path, { "Crème", "", "b" }).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Cr\xc3\xa8me\n\nb\n"));
}

void TestTextLines::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    QVERIFY(AtomicSave::writeLines(path, { "old" }).ok);
    // A folder standing where the file must go: the rename cannot replace it.
    const QString blocked = dir.filePath("blocked.txt");
    // A folder with something inside stands at the target path, so renaming a file onto it fails.
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    const SaveResult result = AtomicSave::writeLines(blocked, { "new" });
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // The user-facing message names the path in native separators.
    QVERIFY(AtomicSave::failureMessage(blocked, result).contains(QDir::toNativeSeparators(blocked)));
    QVERIFY(QFileInfo(blocked).isDir());
    // The failed save's temporary file is gone, and the old file is still there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "f.txt" }); // no temporary left
}

void TestTextLines::leftoversOfCutShortSavesAreRemoved()
{
    QTemporaryDir dir;
    // Only names ending in the save marker followed by exactly six characters are leftovers.
    const QStringList names { "vorello-MealChoices.plist.vorello-save-a1B2c3", // ours
        "VorelloCalData.txt.vorello-save-ZZZZZZ", // ours
        "vorello-MealChoices.plist.a1B2c3", // another program's temporary file
        "notes.vorello-save-abc", // not six characters
        "vorello-MealChoices.plist" };
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder with a leftover-like name stays: only files are removed.
    QVERIFY(QDir().mkpath(dir.filePath("folder.vorello-save-abcdef")));
    // Of the five files, just the two marked as ours are removed.
    QCOMPARE(AtomicSave::removeLeftovers(dir.path()), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList { "folder.vorello-save-abcdef", "notes.vorello-save-abc", "vorello-MealChoices.plist",
            "vorello-MealChoices.plist.a1B2c3" }));
}

void TestTextLines::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("file") << "file" << int(TextLines::ReadResult::Status::Read);
    QTest::newRow("missing") << "missing" << int(TextLines::ReadResult::Status::Missing);
    QTest::newRow("folder") << "folder" << int(TextLines::ReadResult::Status::Unreadable);
    QTest::newRow("fifo") << "fifo" << int(TextLines::ReadResult::Status::Unreadable);
}

void TestTextLines::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath("f.plist");
    // For the missing row nothing is made at the path.
    if (kind == "file")
        QVERIFY(AtomicSave::writeBytes(path, "a\n").ok);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QByteArray content;
    const TextLines::ReadResult result = TextLines::readBytes(path, content);
    QCOMPARE(int(result.status), status);
    // A file that could not be read is never written over.
    const SaveResult save = AtomicSave::writeBytes(path, "b\n");
    QCOMPARE(save.ok, result.status != TextLines::ReadResult::Status::Unreadable);
    // Cleared after each row, so nothing from this row carries into the next.
    UnreadableFiles::clear();
}

void TestTextLines::safeFileStems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "Beef Stew 2" << true;
    // Blanks alone are allowed; empty names, dot names and names with a separator or a tab are
    // not.
    QTest::newRow("two spaces") << "  " << true;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("category text") << "* Soups" << true;
}

void TestTextLines::safeFileStems()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(DataFolder::isSafeFileStem(name), safe);
}

void TestTextLines::comparisonIsThatOfTheFoldedTexts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1: a first, 0: equal, 1: b first
    QTest::newRow("case only") << "Beef STEW"
                               << "beef stew" << 0;
    QTest::newRow("prefix") << "apple"
                            << "Apple pie" << -1;
    // Case is folded, so b comes after A just as it would after a.
    QTest::newRow("case does not order") << "b"
                                         << "A" << 1;
    QTest::newRow("empty") << ""
                           << "a" << -1;
    QTest::newRow("accents") << QString::fromUtf8("\xc3\x89"
                                                  "clair")
                             << QString::fromUtf8("\xc3\xa9"
                                                  "CLAIR")
                             << 0;
    // Folded keys compare by code unit, so an accented letter comes after every ASCII letter.
    QTest::newRow("accent after ascii") << QString::fromUtf8("\xc3\xa9") << "z" << 1;
    // The sharp s stays one character after folding, so the texts differ, and it sorts after the s
    // of the other.
    QTest::newRow("sharp s") << QString::fromUtf8("Stra\xc3\x9f"
                                                  "e")
                             << "STRASSE" << 1;
    // Letters outside the basic plane are not folded, so the two keys still differ and order by
    // their code points.
    QTest::newRow("beyond the basic plane, case kept")
        << QString::fromUtf8("\xf0\x90\x90\x80x") << QString::fromUtf8("\xf0\x90\x90\xa8X") << -1;
    // Once B is folded to b, the underscore comes before it, though it sits after an upper-case B.
    QTest::newRow("punctuation before the folded letters") << "a_"
                                                           << "aB" << -1;
}

void TestTextLines::comparisonIsThatOfTheFoldedTexts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const QString foldedA = TextOrder::foldedKey(a);
    const QString foldedB = TextOrder::foldedKey(b);
    // The expected order is taken from the folded keys, and lessThan and equal must agree with it
    // both ways round.
    QCOMPARE(foldedA < foldedB ? -1 : foldedB < foldedA ? 1 : 0, order);
    QCOMPARE(TextOrder::lessThan(a, b), order < 0);
    QCOMPARE(TextOrder::lessThan(b, a), order > 0);
    QCOMPARE(TextOrder::equal(a, b), order == 0);
    QCOMPARE(TextOrder::equal(b, a), order == 0);
}

void TestTextLines::sortIgnoresCaseAndKeepsEqualNamesInOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    // Equal names keep their input order: Apples, apples, APPLES.
    QTest::newRow("unordered") << QStringList { "beans", "Apples", "apples", "Zucchini", "APPLES",
        "carrots" } << QStringList { "Apples", "apples", "APPLES", "beans", "carrots", "Zucchini" };
    QTest::newRow("sorted already") << QStringList { "apples", "Apples", "Beans", "beans" }
                                    << QStringList { "apples", "Apples", "Beans", "beans" };
    // Two sorted lists one after the other; equal names of the first list come first.
    QTest::newRow("two sorted runs") << QStringList {
        "Apples", "beans", "Carrots", "zucchini", "APPLES", "aubergine", "Beans", "dates"
    } << QStringList { "Apples", "APPLES", "aubergine", "beans", "Beans", "Carrots", "dates", "zucchini" };
    // A later run that belongs wholly before the first must be moved in front of it.
    QTest::newRow("second run before the first") << QStringList { "dates", "figs", "Apples", "beans" }
                                                 << QStringList { "Apples", "beans", "dates", "figs" };
    // Three ascending runs merge into one; beans stays before Beans, as they came in.
    QTest::newRow("three runs") << QStringList { "beans", "figs", "apples", "dates", "Beans", "carrots" }
                                << QStringList { "apples", "beans", "Beans", "carrots", "dates", "figs" };
    QTest::newRow("empty") << QStringList {} << QStringList {};
}

void TestTextLines::sortIgnoresCaseAndKeepsEqualNamesInOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    // Sorts the list in place.
    TextOrder::sortAscending(names);
    QCOMPARE(names, sorted);
}

QTEST_APPLESS_MAIN(TestTextLines)
#include "tst_textlines.moc"

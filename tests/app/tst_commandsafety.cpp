// The command line against what it is given: exports that never write over a file unasked, nor
// over the data folder's files, nor through a link; recipe files too large to read; titles that
// would act on the terminal; options it does not know.
#include "FolderSnapshot.h"
#include "TestProgram.h"

#include <QDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Output is kept as raw bytes, so control characters can be checked byte by byte.
struct Run
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "(missing)", which never equals kMine.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Content put at export targets and in the outside file. Finding it unchanged shows nothing was
// written there.
const QByteArray kMine = "mine, not to be replaced\n";

} // namespace

class TestCommandSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void exportTargets_data();
    void exportTargets();
    void oversizedRecipeFilesAreRefused_data();
    void oversizedRecipeFilesAreRefused();
    void titlesArePrintedEscaped();
    void unknownArgumentsAreUsageErrors_data();
    void unknownArgumentsAreUsageErrors();
    void windowOptionsStillStartTheWindows();

private:
    // Starts the program with the current display setting and collects its output.
    Run run(const QStringList& arguments);

    // Made anew in init before each test function, so no test reuses the TestProgram of an earlier
    // one.
    std::unique_ptr<TestProgram> m_program;
    QString m_data;
    QString m_files;
};

void TestCommandSafety::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->setDisplay(TestProgram::Display::None);
    // The default config folder is the data folder here, so runs need no --data-folder unless a
    // test adds one. It holds one item, Toast, with a prep note.
    m_data = m_program->configPath();
    m_files = m_program->home() + "/files";
    QDir().mkpath(m_files);
    writeFile(m_data + "/vorello-MealChoices.plist", "Meal Choices\n* Breakfast\nToast\n");
    writeFile(m_data + "/vorello-Toast.plist", "Toast\t1\nBread\t2\tslice\n");
    writeFile(m_data + "/VorelloPrep/Toast.txt", "Toast the bread.\n");
}

Run TestCommandSafety::run(const QStringList& arguments)
{
    QProcess* process = m_program->start(arguments);
    Run result;
    // On a 30-second timeout the process is ended with SIGKILL, and the result keeps code -1.
    if (!process->waitForFinished(30000)) {
        TestProgram::endBySignal(process, SIGKILL);
        return result;
    }
    result.code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    return result;
}

void TestCommandSafety::exportTargets_data()
{
    QTest::addColumn<QStringList>("arguments"); // @ is the files folder, % the data folder
    QTest::addColumn<QString>("before"); // what is at the target: nothing, "file", "link"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // "new", "unchanged", "replaced", "link replaced"
    QTest::newRow("MealMaster, new file")
        << QStringList { "--export-mealmaster", "@/out.mmf" } << "" << 0 << "new";
    QTest::newRow("MealMaster, file exists")
        << QStringList { "--export-mealmaster", "@/out.mmf" } << "file" << 1 << "unchanged";
    QTest::newRow("MealMaster, file exists, --force")
        << QStringList { "--export-mealmaster", "@/out.mmf", "--force" } << "file" << 0 << "replaced";
    QTest::newRow("MealMaster, link out of the folder, --force")
        << QStringList { "--export-mealmaster", "@/out.mmf", "--force" } << "link" << 0 << "link replaced";
    // Targets inside the data folder are refused with code 1, whether the file exists or not and
    // with or without --force.
    QTest::newRow("MealMaster, the catalogue")
        << QStringList { "--export-mealmaster", "%/vorello-MealChoices.plist" } << "" << 1 << "unchanged";
    QTest::newRow("MealMaster, the catalogue, --force")
        << QStringList { "--export-mealmaster", "%/vorello-MealChoices.plist", "--force" } << "" << 1
        << "unchanged";
    QTest::newRow("MealMaster, a new file in the data folder")
        << QStringList { "--export-mealmaster", "%/recipes.mmf" } << "" << 1 << "unchanged";
    // The files folder's link named data points at the data folder, so this path reaches the
    // catalogue and must still be refused.
    QTest::newRow("MealMaster, through a link to the data folder, --force")
        << QStringList { "--export-mealmaster", "@/data/vorello-MealChoices.plist", "--force" } << "" << 1
        << "unchanged";
    // For the folder export, the file checked is Toast.cook inside the given folder.
    QTest::newRow("Cooklang, file exists")
        << QStringList { "--export-cooklang", "@" } << "file" << 1 << "unchanged";
    QTest::newRow("Cooklang, file exists, --force")
        << QStringList { "--export-cooklang", "@", "--force" } << "file" << 0 << "replaced";
    QTest::newRow("Cooklang, link out of the folder, --force")
        << QStringList { "--export-cooklang", "@", "--force" } << "link" << 0 << "link replaced";
    QTest::newRow("Cooklang, the data folder")
        << QStringList { "--export-cooklang", "%", "--force" } << "" << 1 << "unchanged";
    QTest::newRow("Cooklang, the notes folder inside it")
        << QStringList { "--export-cooklang", "%/VorelloPrep", "--force" } << "" << 1 << "unchanged";
    QTest::newRow("MealMaster, over a note, --force")
        << QStringList { "--export-mealmaster", "%/VorelloPrep/Toast.txt", "--force" } << "" << 1
        << "unchanged";
}

// An export replaces a file only when --force says so, never one of the data folder (however it is
// reached) and never through a link: a link is replaced itself, what it points to stays.
void TestCommandSafety::exportTargets()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, before);
    QFETCH(int, code);
    QFETCH(QString, expected);
    const bool cooklang = arguments.first() == "--export-cooklang";
    // Placeholders are replaced after fetching: '@' becomes the files folder, '%' the data folder.
    for (QString& argument : arguments)
        argument.replace('@', m_files).replace('%', m_data);
    // Made for every row. Only the "through a link" row writes through it.
    QVERIFY(QFile::link(m_data, m_files + "/data"));
    const QString target = cooklang ? arguments.at(1) + "/Toast.cook" : arguments.at(1);
    const QString outside = m_program->home() + "/outside.txt";
    writeFile(outside, kMine);
    // For "link" the target is a symlink to a file outside the folder. Replacing must remove the
    // link itself and leave outside.txt as it was.
    if (before == "file")
        writeFile(target, kMine);
    else if (before == "link")
        QVERIFY(QFile::link(outside, target));
    const QMap<QString, QByteArray> data = FolderSnapshot::take(m_data);

    const Run result = run(arguments + QStringList { "--data-folder", m_data });

    QVERIFY2(result.code == code, (result.out + result.err).constData());
    // The data folder matches its snapshot in every row, including the exports that succeed
    // elsewhere.
    QCOMPARE(FolderSnapshot::take(m_data), data);
    QCOMPARE(fileBytes(outside), kMine);
    const QFileInfo written(target);
    if (expected == "unchanged") {
        if (before == "file")
            QCOMPARE(fileBytes(target), kMine);
    } else {
        // After a successful export the target must be a regular file, not a link, that holds the
        // exported item.
        QVERIFY2(!written.isSymLink() && written.isFile(), qPrintable(target));
        QVERIFY2(fileBytes(target).contains("Toast"), fileBytes(target).constData());
    }
}

void TestCommandSafety::oversizedRecipeFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    // 100 << 30 bytes is 100 GiB. 64 << 20, plus 1, is 67,108,865 bytes, one byte over the limit.
    QTest::newRow("sparse 100 GiB") << "huge.mmf" << (qint64(100) << 30);
    QTest::newRow("2 GiB of zeros") << "zeros.cook" << (qint64(2) << 30);
    QTest::newRow("one byte over 64 MiB") << "big.html" << (qint64(64) << 20) + 1;
}

// Refused at once, by name, the other files still imported.
void TestCommandSafety::oversizedRecipeFilesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    const QString path = m_files + "/" + name;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing an empty file extends it without writing data, so large sizes cost little disk.
        // The block closes the file before the run.
        QVERIFY(file.resize(size));
    }
    writeFile(m_files + "/Salad.cook", "Toss @lettuce{1%ea}.\n");

    QElapsedTimer clock;
    clock.start();
    const Run result = run({ "--import", path, m_files + "/Salad.cook" });

    QVERIFY2(result.code == 1, (result.out + result.err).constData());
    // Ten seconds is far too short to read such files, so passing shows the size is checked before
    // reading.
    QVERIFY(clock.elapsed() < 10000);
    // The path is encoded as QFile::encodeName does, to match the raw bytes of the output.
    QVERIFY2(result.out.contains(QFile::encodeName(path)) && result.out.contains("larger than 64 MiB"),
        result.out.constData());
    QVERIFY2(result.out.contains("1 recipe(s) imported"), result.out.constData());
    QVERIFY(QFile::exists(m_data + "/vorello-Salad.plist"));
}

// Escape sequences (clearing the screen, a window title, the bell) and a right-to-left override in
// a title or a file's name reach the terminal only as visible text.
void TestCommandSafety::titlesArePrintedEscaped()
{
    // The same bytes serve as a recipe title and, below, as part of the name of a file that does
    // not exist.
    const QByteArray hostile = "Evil\x1b[2J\x1b]0;owned\x07 \xe2\x80\xae"
                               "dercas\xc2\x9b";
    writeFile(m_files + "/evil.mmf",
        "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: " + hostile
            + "\n Categories: Soup\n   Servings: 2\n\n      1 c  Milk\n\n  Stir.\n\nMMMMM\n");
    // This file is never made, so the run ends with code 1 and reports its name.
    const QString missing = m_files + "/" + QString::fromUtf8(hostile) + ".mmf";

    const Run result = run({ "--import", m_files + "/evil.mmf", missing });

    QVERIFY2(result.code == 1, (result.out + result.err).constData());
    // Each raw sequence must be absent from both streams. Failure messages print hex, so the test
    // log carries no control bytes either.
    for (const QByteArray& raw :
        { QByteArray("\x1b"), QByteArray("\x07"), QByteArray("\xe2\x80\xae"), QByteArray("\xc2\x9b") }) {
        QVERIFY2(!result.out.contains(raw), result.out.toHex().constData());
        QVERIFY2(!result.err.contains(raw), result.err.toHex().constData());
    }
    QVERIFY2(
        result.out.contains("Evil\\x1b[2J\\x1b]0;owned\\x07 \\u202edercas\\x9b.mmf"), result.out.constData());
    QVERIFY2(result.out.contains("1 recipe(s) imported"), result.out.constData());
}

void TestCommandSafety::unknownArgumentsAreUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList { "--shopping-list" };
    QTest::newRow("unknown option with a value") << QStringList { "--shopping-list", "week.txt" };
    QTest::newRow("unknown option after --data-folder")
        << QStringList { "--data-folder", "d", "--frobnicate" };
    QTest::newRow("stray argument") << QStringList { "recipes.mmf" };
    QTest::newRow("--force alone") << QStringList { "--force" };
    QTest::newRow("--force with an import") << QStringList { "--import", "a.mmf", "--force" };
}

// README's promise: a wrong command line is exit code 2 and touches nothing, with or without a
// display, instead of opening the windows.
void TestCommandSafety::unknownArgumentsAreUsageErrors()
{
    QFETCH(QStringList, arguments);
    // With a display the program could open its windows. The run must still stop with code 2,
    // point to --help on standard error, and change nothing under the home.
    m_program->setDisplay(TestProgram::Display::Offscreen);
    const QMap<QString, QByteArray> before = FolderSnapshot::take(m_program->home());
    const Run result = run(arguments);
    QVERIFY2(result.code == 2, (result.out + result.err).constData());
    QVERIFY2(result.err.contains("vorello --help"), result.err.constData());
    QCOMPARE(FolderSnapshot::take(m_program->home()), before);
}

void TestCommandSafety::windowOptionsStillStartTheWindows()
{
    m_program->setDisplay(TestProgram::Display::Offscreen);
    // The toolkit's own options, -style and -reverse, mixed with --data-folder must not count as
    // usage errors. The window taking the lock shows that it started.
    QProcess* window = m_program->start({ "-style", "Fusion", "--data-folder", m_data, "-reverse" });
    QVERIFY(TestProgram::waitForLock(window, m_data));
    QVERIFY(TestProgram::endBySignal(window, SIGTERM));
    // A window ended by SIGTERM exits with code 0.
    QCOMPARE(window->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestCommandSafety)
#include "tst_commandsafety.moc"

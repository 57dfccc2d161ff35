/*
 * Tests printing a shopping list or a plan into a PDF file and reading it back as text with
 * pdftotext in layout mode, which keeps the spacing between columns. The first test drives the
 * whole application. It writes a menu item file with sixty ingredients and a catalogue naming it,
 * then selects the item and prepares the shopping list from the activity menu. It then swaps in a
 * print service that writes to a PDF and clicks Print. The second test prints a two-row table
 * straight through ListPrinter onto a QtPageSurface, once for each layout. Both tests skip when
 * pdftotext cannot be found.
 */
#include "TestEnvironment.h"
#include "app/App.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ListPrinter.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "platform/QtPageSurface.h"
#include "platform/QtPrintService.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/Module1.h"
#include "storage/MenuItemFile.h"

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

// A real print of the shopping list into a PDF file, read back as text.
class TestPlanPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shoppingListPrintsToPdf();
    void headingsAndCellsStandApart_data();
    void headingsAndCellsStandApart();
};

namespace {

// Runs pdftotext and returns its output, sent to standard output by the "-" argument, or an empty
// string when the process does not finish within thirty seconds or exits with a non-zero code.
QString pdfText(const QString& pdfPath)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), { "-layout", pdfPath, "-" });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void TestPlanPdf::shoppingListPrintsToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");

    TestEnvironment env;
    QStringList ingredients;
    for (int i = 0; i < 60; ++i)
        ingredients << QString("Ingredient %1\t%2\tcup").arg(i, 2, 10, QLatin1Char('0')).arg(i + 1);
    // The first line gives the item's name and the number it feeds; the following lines are the
    // ingredients.
    env.writeLines(MenuItemFile::fileName("Feast"), QStringList { "Feast\t2" } + ingredients);
    env.writeLines("vorello-MealChoices.plist", { "Meal Choices", "Feast" });
    const QString pdfPath = env.filePath("list.pdf");
    {
        // The App lives in this inner scope so that it is destroyed before the PDF file's size and
        // text are checked.
        App app;
        // The quit handler is replaced with one that does nothing, so quitting the app cannot end
        // the test process.
        app.setQuitHandler([] {});
        app.start();
        auto* main = app.windows().existing<MenuChoices>();
        main->MenuItemChoices()->selectOnly(0);
        Module1::NP = "4";
        main->ShowMenuItemAndIngredients();
        auto* plan = app.windows().showWindow<ActivityMenu>();
        plan->ActivityDescription()->setText("Harvest Supper");
        QTest::mouseClick(plan->findChild<QPushButton*>("PrepareShList"), Qt::LeftButton);
        ShList* list = app.windows().existing<ShList>();
        QVERIFY(list);
        QCOMPARE(list->shoppingModel()->rowCount(), 60);

        // The print service is replaced before Print is clicked, so the click writes its pages to
        // pdfPath.
        Platform::setPrintService(std::make_unique<QtPrintService>(pdfPath));
        QTest::mouseClick(list->findChild<QPushButton*>("Print"), Qt::LeftButton);
    }
    QVERIFY(QFileInfo(pdfPath).size() > 0);

    QProcess process;
    process.start(pdftotext, { "-layout", pdfPath, "-" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The title is counted once in the whole text, so it is printed on the first page only.
    QCOMPARE(text.count("Shopping List for Harvest Supper"), 1);
    QVERIFY(QRegularExpression("Item\\s+Quantity\\s+Unit").match(text).hasMatch());
    // Ingredient 00 was written with 1 and Ingredient 59 with 60, and they print as 2.00 and
    // 120.00, so each quantity comes out doubled. On failure the whole text is shown.
    QVERIFY2(QRegularExpression("Ingredient 00\\s+2\\.00\\s+cup").match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression("Ingredient 59\\s+120\\.00\\s+cup").match(text).hasMatch());
    // Sixty rows do not fit on one page; the second page goes on without title or headings.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QVERIFY(!pages.at(1).contains("Quantity"));
    QVERIFY(pages.at(1).contains("Ingredient 59"));
}

void TestPlanPdf::headingsAndCellsStandApart_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("quantity");
    // The widest quantity each column is laid out for: the plan's column is 50 points wide.
    QTest::newRow("shopping list") << false << "99999.00";
    QTest::newRow("plan") << true << "9999.99";
}

// Whatever faces this machine has, the printed headings and the cells of a row that fills
// its columns come out as separate words.
void TestPlanPdf::headingsAndCellsStandApart()
{
    QFETCH(bool, plan);
    QFETCH(QString, quantity);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");

    TestEnvironment env;
    const QString pdfPath = env.filePath("layout.pdf");
    // The name ends in "Rice", so the last three words of its printed line must be Rice, the
    // quantity and the unit.
    const QString longest = "Cereals and Grains - Rice - Short Grain - Rice";
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        QtPageSurface page(std::move(printer));
        QVERIFY(page.isActive());
        const PrintLayout layout = plan ? ListPrinter::planLayout("Harvest Supper")
                                        : ListPrinter::shoppingListLayout("Harvest Supper");
        ListPrinter::print(
            page, layout, { { "*      Feast for 12 people", "", "" }, { longest, quantity, "leaf/leaves" } });
    }
    const QString text = pdfText(pdfPath);
    QVERIFY(!text.isEmpty());
    const QStringList lines = text.split('\n');
    // Returns the words of the first line that contains part, or an empty list when no line does.
    auto wordsOfLine = [&lines](const QString& part) {
        for (const QString& line : lines) {
            if (line.contains(part))
                return line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        }
        return QStringList();
    };
    QCOMPARE(wordsOfLine("Item"), (QStringList { "Item", "Quantity", "Unit" }));
    const QStringList row = wordsOfLine("Short Grain");
    QVERIFY2(row.size() >= 3, qPrintable(text));
    // The item name itself splits into several words, so only the last three words of the line are
    // compared.
    QCOMPARE(row.mid(row.size() - 3), (QStringList { "Rice", quantity, "leaf/leaves" }));
}

QTEST_MAIN(TestPlanPdf)
#include "tst_planpdf.moc"

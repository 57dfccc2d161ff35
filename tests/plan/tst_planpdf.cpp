#include "TestEnvironment.h"
#include "app/App.h"
#include "app/Module1.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "platform/Platform.h"
#include "platform/QtPrintService.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "storage/MenuItemFile.h"

#include <QLineEdit>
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
};

void TestPlanPdf::shoppingListPrintsToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");

    TestEnvironment env;
    QStringList ingredients;
    for (int i = 0; i < 60; ++i)
        ingredients << QString("Ingredient %1\t%2\tcup").arg(i, 2, 10, QLatin1Char('0')).arg(i + 1);
    env.writeLines(MenuItemFile::fileName("Feast"), QStringList { "Feast\t2" } + ingredients);
    env.writeLines("vorello-MealChoices.plist", { "Meal Choices", "Feast" });
    const QString pdfPath = env.filePath("list.pdf");
    {
        App app;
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

        Platform::setPrintService(std::make_unique<QtPrintService>(pdfPath));
        QTest::mouseClick(list->findChild<QPushButton*>("Print"), Qt::LeftButton);
    }
    QVERIFY(QFileInfo(pdfPath).size() > 0);

    QProcess process;
    process.start(pdftotext, { "-layout", pdfPath, "-" });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(text.count("Shopping List for Harvest Supper"), 1);
    QVERIFY(QRegularExpression("Item\\s+Quantity\\s+Unit").match(text).hasMatch());
    QVERIFY2(QRegularExpression("Ingredient 00\\s+2\\.00\\s+cup").match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression("Ingredient 59\\s+120\\.00\\s+cup").match(text).hasMatch());
    // Sixty rows do not fit on one page; the second page goes on without title or headings.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QVERIFY(!pages.at(1).contains("Quantity"));
    QVERIFY(pages.at(1).contains("Ingredient 59"));
}

QTEST_MAIN(TestPlanPdf)
#include "tst_planpdf.moc"

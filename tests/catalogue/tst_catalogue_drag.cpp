/*
 * Drives a real drag in the catalogue list and checks that it reorders the rows and that quitting
 * writes the new order to the catalogue file. AppFixture supplies the app and its environment:
 * init() sets them up and cleanup() tears them down around each test. The test runs only on the
 * xcb platform and needs the xdotool program to move the pointer.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/MenuChoices.h"
#include "platform/RowTableView.h"

#include <QProcess>
#include <QtTest>

// A real mouse drag on a real X server: the pointer is moved by the X test extension, so the
// drag goes through the window system as the user's does.
class TestCatalogueDrag : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void draggingRowsReordersAndQuitSavesIt();

};

void TestCatalogueDrag::init()
{
    setUpApp();
}

void TestCatalogueDrag::cleanup()
{
    tearDownApp();
}

void TestCatalogueDrag::draggingRowsReordersAndQuitSavesIt()
{
    // On other platforms there is no X server for xdotool to drive.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server");
    // The catalogue file: its header line, then five rows A to E.
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "A", "B", "C", "D", "E" });
    m_app->start();
    auto* main = m_app->windows().existing<MenuChoices>();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    RowTableView* list = main->MenuItemChoices();
    // The window is given focus and a short pause before the pointer is driven.
    main->activateWindow();
    QTest::qWait(200);

    // xdotool works in screen coordinates, so the centre of a row's first cell is mapped out of
    // the viewport.
    auto globalCentre = [list](int row) {
        return list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center());
    };
    const QPoint from = globalCentre(0);
    QPoint to = globalCentre(3);
    to.ry() += list->rowHeight(3) / 4; // the lower half of row 3: drop below it

    // Move onto row 0 and pause before pressing, so the press lands on the right row.
    QStringList args { "mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "sleep",
        "0.3", "mousedown", "1", "sleep", "0.3" };
    // Ten equal steps with pauses, so the view sees a moving drag rather than a jump; on step 10
    // the point is exactly the target.
    for (int step = 1; step <= 10; ++step) {
        const QPoint p = from + (to - from) * step / 10;
        args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
             << "0.05";
    }
    // A pause over the target before release lets the view settle on the drop place.
    args << "sleep"
         << "0.3"
         << "mouseup"
         << "1";
    QProcess xdotool;
    xdotool.start("xdotool", args);
    QVERIFY2(xdotool.waitForStarted(), "xdotool is missing");
    // Waits up to 20 seconds for the whole script to finish.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 20000);
    // A, dropped below D, lands between D and E.
    QTRY_COMPARE(main->catalogue()->columnTexts(0), (QStringList { "B", "C", "D", "A", "E" }));

    m_app->quit();
    // Quitting saves the order, with the header line kept first.
    QCOMPARE(m_env->readLines("vorello-MealChoices.plist"),
        (QStringList { "Meal Choices", "B", "C", "D", "A", "E" }));
}

QTEST_MAIN(TestCatalogueDrag)
#include "tst_catalogue_drag.moc"

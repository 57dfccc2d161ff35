/*
 * Tests the help window, the printed help and the about box by sending the same menu commands a
 * user would. The fixture's printer, clock and desktop record what they receive. Each test starts
 * a fresh application in init and tears it down in cleanup, so no window carries over between
 * tests. The printing tests read the recorded job: texts at y 720 are footers, and bodyLines keeps
 * the rest in print order. The data-driven sentence test ties the help's wording to behaviour that
 * other tests check.
 */
#include "AppFixture.h"
#include "help/AboutBox.h"
#include "help/Help.h"
#include "help/HelpDocument.h"
#include "platform/PrintStamp.h"
#include "update/AppVersion.h"
#include "update/ProductInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using Text = RecordingPageSurface::Text;

// The help window, the printing of the help and the about box, driven offscreen.
class TestHelp : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showOpensOneHelpWindow();
    void helpTextCoversTheTopicsInLinuxTerms();
    void helpSaysWhatTheProgramDoes_data();
    void helpSaysWhatTheProgramDoes();
    void printsPagesWithFootersAndFonts();
    void printFromTheOpenWindowPrintsWhatIsShown();
    void printOrCancelClosesTheWindow_data();
    void printOrCancelClosesTheWindow();
    void aboutBox();

private:
    Help* showHelp();
    // The printed lines of the text, in order, without the footers.
    static QStringList bodyLines(const RecordingPageSurface::Record& record);
};

void TestHelp::init()
{
    setUpApp();
    // The body runs from y 36 to 708, 672 points high; at 30 points a line that is 672 / 30 =
    // 22.4, so 22 whole lines fit on a page.
    m_env->printer().setLineHeight(30); // 22 lines a page: the help needs several
}

void TestHelp::cleanup()
{
    tearDownApp();
}

// Opens help through the "HelpShow" command and returns the window the registry holds, or null
// when none is open.
Help* TestHelp::showHelp()
{
    m_app->dispatchMenuCommand("HelpShow");
    return m_app->windows().existing<Help>();
}

// Footers sit at y 720 and every body line above it, so y below 720 selects the body. The record's
// order is kept, which gives the lines in the order they were printed.
QStringList TestHelp::bodyLines(const RecordingPageSurface::Record& record)
{
    QStringList lines;
    for (const Text& text : record.texts)
        if (text.y < 720)
            lines.append(text.text);
    return lines;
}

void TestHelp::showOpensOneHelpWindow()
{
    Help* help = showHelp();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QString("Vorello Help"));
    QTextEdit* area = help->TextArea1();
    QCOMPARE(area->objectName(), QString("TextArea1"));
    // The text area's size is compared exactly, so any layout change to the help window must
    // change this value too.
    QCOMPARE(area->size(), QSize(400, 393));
    QVERIFY(!area->isReadOnly());
    QVERIFY(area->acceptRichText()); // styled text, as pasted
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->toPlainText(), HelpDocument::text());
    QCOMPARE(area->accessibleName(), QString("Vorello Help"));

    // A second "HelpShow" returns the same window instead of opening another, and that window is
    // listed only once among the live windows.
    QCOMPARE(showHelp(), help);
    QCOMPARE(m_app->windows().liveWindows().count(help), 1);
    // Its own menu bar offers "Print Help", and the window handles it itself.
    QVERIFY(help->findChild<QAction*>("FilePrintHelp"));
    // handleMenuCommand returns false here: the help window does not handle "HelpShow" itself but
    // leaves it to the application.
    QVERIFY(!help->handleMenuCommand("HelpShow"));
}

void TestHelp::helpTextCoversTheTopicsInLinuxTerms()
{
    const QString text = HelpDocument::text();
    // Paragraphs are split on blank lines, and each must be non-blank and a single line. A stray
    // line break inside a paragraph would split it and change the count of 20.
    const QStringList paragraphs = text.split("\n\n");
    // The thirteen topics, then shops with staples, combined units, meals on the calendar, import,
    // export, find and what can be cooked.
    QCOMPARE(paragraphs.size(), 20);
    for (const QString& paragraph : paragraphs)
        QVERIFY2(!paragraph.trimmed().isEmpty() && !paragraph.contains('\n'), qPrintable(paragraph));
    // There is one marker phrase per paragraph, in paragraph order: marker i must appear in
    // paragraph i. Reordering or adding topics in the help means changing this list to match.
    const QStringList inOrder = { "earlier versions", "Add Category", "Alt+R", "Alt+C",
        "\"Menu Choices\" window", "Add to Table", "Handy Conversions", "Ingredients Maintenance",
        "double-click", "Plan Meals", "Meal/Activity Menu", "Prepare Shopping List", "Remember Order",
        "Combine Units", "Put on Calendar...", "Import Recipes...", "Export Recipes...", "Find...", "\"Have\"",
        "icon" };
    for (int topic = 0; topic < inOrder.size(); ++topic)
        QVERIFY2(paragraphs.at(topic).contains(inOrder.at(topic)), qPrintable(inOrder.at(topic)));
    // Another program's change to the files: where its version goes when both changed one.
    QVERIFY(paragraphs.at(4).contains("\"(conflict\""));
    // No Mac key names may remain anywhere in the text, and "Ctrl" must appear at least once.
    for (const char* macWord : { "Option", "Command", "Cmd" })
        QVERIFY2(!text.contains(QLatin1String(macWord)), macWord);
    QVERIFY(text.contains("Ctrl"));
}

// Sentences checked against the behaviour, each with the test that shows it. A claim that is not
// true any more must be reworded here and in the help together.
void TestHelp::helpSaysWhatTheProgramDoes_data()
{
    QTest::addColumn<QString>("sentence");
    // tst_mymenuitem: renamingAnEditedItemAddsASecondItemBelowIt, replaceRewritesTheFileOnly
    QTest::newRow("a similar dish") << "To make a similar dish, change the name and save it: Vorello saves it at "
                                       "once as a new menu item, and the old item stays as it was. If you save "
                                       "without changing the name, Vorello asks whether to replace the old "
                                       "information: choose \"Replace\" to keep your changes.";
    // tst_mymenuitem: newItemIsSavedAndListedBelowTheSelection (the editor stays open behind)
    QTest::newRow("saving a new item") << "When the recipe is complete press \"Save Menu Item\": the \"Menu "
                                          "Choices\" window comes to the front, and the new item appears in its "
                                          "list just below the item that was selected (at the top when none was).";
    // tst_notecommands: editorNameAndTheRegisteredSign (the editor takes the typed name)
    QTest::newRow("recipe notes") << "Select the menu item in the \"Menu Choices\" or \"Meal/Activity Menu\" "
                                     "window, or type its name in the \"Menu Item\" window, and press Alt+R";
    // tst_ingredientsmaintenance: the file is written by "Close Window"; the window has no close box
    QTest::newRow("own ingredients") << "They are saved for later use when you press \"Close Window\"";
    // tst_mealplan: no shopping list without a description
    QTest::newRow("description") << "Type a description of the meal or event (the shopping list needs one)";
    // tst_cataloguefind: escapeBringsTheWholeListBackWithSelection, findsByEveryKindOfMatch
    QTest::newRow("find")
        << "Press Escape or \"Close\" to see the whole list again, with the same items selected.";
    // The accented letter is an escape in the source, and it must match the help's own character
    // for "contains" to succeed.
    QTest::newRow("find matches") << "capitals and accents do not matter (\"creme\" finds \"Cr\u00e8me\")";
    // tst_have: missing_data; tst_havemode: ranksByWhatIsMissing
    QTest::newRow("have amounts")
        << "With an amount, an ingredient is missing when the item, for the number of people it feeds, "
           "needs more of it";
    QTest::newRow("have kinds") << "A volume is never compared with a weight";
}

void TestHelp::helpSaysWhatTheProgramDoes()
{
    QFETCH(QString, sentence);
    // Each sentence must occur word for word, so rewording it in the help fails this row until the
    // row is reworded too.
    QVERIFY2(HelpDocument::text().contains(sentence), qPrintable(sentence));
    // These phrases must never appear; every row checks them again, so the check runs once for
    // each sentence.
    for (const char* untrue : { "asks whether to replace the old item or create a new one",
             "the window closes", "when you close that window" })
        QVERIFY2(!HelpDocument::text().contains(QLatin1String(untrue)), untrue);
}

void TestHelp::printsPagesWithFootersAndFonts()
{
    // The clock is set before printing so that the stamp in each footer is known in advance.
    m_env->clock().current = QDateTime(QDate(2026, 3, 4), QTime(17, 5));
    const QString stamp = printStamp(m_env->clock().current);
    // The print is started from the application's menu with no help window open.
    QVERIFY(m_app->dispatchMenuCommand("FilePrintHelp"));

    const auto job = m_env->printer().lastJob();
    QVERIFY(job && job->finished);
    // The help is long enough to need at least three pages at 22 lines a page.
    QVERIFY2(job->pages >= 3, qPrintable(QString::number(job->pages)));
    int footers = 0;
    for (const Text& text : job->texts) {
        if (text.y == 720) {
            QCOMPARE(text.family, QString("Arial"));
            QCOMPARE(text.pointSize, 10.0);
            QVERIFY(!text.bold);
            // Each page gets two footers, the page number first and then the stamp. Even counts
            // are therefore numbers at x 40 and odd counts stamps at x 100, and footers / 2 + 1 is
            // the page. For example, the fifth footer (count 4) is page 3's number.
            const bool number = footers % 2 == 0;
            QCOMPARE(text.text, number ? QString("page %1").arg(text.page) : stamp);
            QCOMPARE(text.x, number ? 40.0 : 100.0);
            QCOMPARE(text.page, footers / 2 + 1);
            ++footers;
        } else {
            QCOMPARE(text.family, QString("Courier"));
            QCOMPARE(text.pointSize, 10.0);
            QVERIFY(text.bold);
            QCOMPARE(text.color, QColor(Qt::black));
            QCOMPARE(text.x, 36.0);
            // Body text starts at x 36 and stays between y 36 (excluded) and 708, the 22-line band
            // above the footers.
            QVERIFY(text.y > 36 && text.y <= 36 + 672);
        }
    }
    QCOMPARE(footers, 2 * job->pages);
    // Every word of the help is printed, in order.
    QCOMPARE(bodyLines(*job).join(' ').simplified(), HelpDocument::text().simplified());
    // The wait lets the window used for printing close after the print has finished.
    QTRY_VERIFY(!m_app->windows().existing<Help>());
}

void TestHelp::printFromTheOpenWindowPrintsWhatIsShown()
{
    Help* help = showHelp();
    // Text typed at the start of the area must come out first on paper, which shows the print
    // takes the window's current text rather than HelpDocument's.
    help->TextArea1()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(help->TextArea1(), "Bring the big pot. ");
    // The QPointer turns null only when the window is deleted, so the wait below needs the window
    // destroyed, not merely hidden.
    QPointer<Help> printed = help;
    // "Print Help" from the help window's own menu bar.
    help->findChild<QAction*>("FilePrintHelp")->trigger();

    const auto job = m_env->printer().lastJob();
    QVERIFY(job);
    QVERIFY(bodyLines(*job).constFirst().startsWith("Bring the big pot. This version of Vorello"));
    QTRY_VERIFY(printed.isNull());

    // After reopening, the area shows the stock text again: the typed words are not kept once the
    // window is gone.
    help = showHelp();
    QCOMPARE(help->TextArea1()->toPlainText(), HelpDocument::text());
}

void TestHelp::printOrCancelClosesTheWindow_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("cancel");
    // Each row decides whether the help window is open before printing and whether the print
    // dialog is cancelled.
    QTest::newRow("closed, printed") << false << false;
    QTest::newRow("closed, cancelled") << false << true;
    QTest::newRow("open, cancelled") << true << true;
}

void TestHelp::printOrCancelClosesTheWindow()
{
    QFETCH(bool, open);
    QFETCH(bool, cancel);
    if (open)
        QVERIFY(showHelp());
    // With setCancel on, the dialog answers Cancel, so no job is recorded.
    m_env->printer().setCancel(cancel);
    QVERIFY(m_app->dispatchMenuCommand("FilePrintHelp"));
    QCOMPARE(m_env->printer().dialogsShown(), 1);
    // A job exists exactly when the dialog was not cancelled, and the dialog was shown once in
    // every row.
    QCOMPARE(m_env->printer().lastJob() == nullptr, cancel);
    if (!cancel)
        QVERIFY(bodyLines(*m_env->printer().lastJob()).constFirst().startsWith("This version of Vorello"));
    // Whether printed or cancelled, and whether the window was open or not, the help window closes
    // and no top-level window is left.
    QTRY_VERIFY(!m_app->windows().existing<Help>());
    QVERIFY(TestEnvironment::liveTopLevelWindows().isEmpty());
}

void TestHelp::aboutBox()
{
    QVERIFY(m_app->dispatchMenuCommand("HelpAbout"));
    auto* about = m_app->windows().existing<AboutBox>();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("About..."));
    QCOMPARE(about->size(), QSize(264, 262));
    // Reads a label's text by its object name.
    auto text = [about](const char* name) { return about->findChild<QLabel*>(name)->text(); };
    QCOMPARE(text("StaticText1"), QString("Vorello"));
    QCOMPARE(about->findChild<QLabel*>("StaticText1")->font().pointSize(), 30);
    QCOMPARE(text("StaticText3"), QString("Version:"));
    QCOMPARE(text("StaticText4"), AppVersion::running().longVersion);
    QVERIFY(text("StaticText4").startsWith(AppVersion::running().shortVersion));
    // The credits are built from the two names in ProductInfo, with a blank line between the
    // developer and the tester.
    QCOMPARE(text("StaticText2"),
        QString("Developed by\n%1\n\nSr. Beta Tester\n%2")
            .arg(QString::fromUtf8(ProductInfo::developerName),
                QString::fromUtf8(ProductInfo::betaTesterName)));

    auto* mail = about->findChild<QPushButton*>("PushButton1");
    auto* web = about->findChild<QPushButton*>("PushButton2");
    QCOMPARE(mail->text(), QString("Email Author"));
    QCOMPARE(web->text(), QString("Visit Web Site"));
    // Clicking the two buttons hands URLs to the desktop in order: the author's address as a
    // mailto URL, then the web site. The box stays open afterwards.
    QTest::mouseClick(mail, Qt::LeftButton);
    QTest::mouseClick(web, Qt::LeftButton);
    const QList<QUrl> expected = { QUrl("mailto:" + QString::fromUtf8(ProductInfo::authorEmail)),
        QUrl(QString::fromUtf8(ProductInfo::webSite)) };
    QCOMPARE(m_env->desktop().openedUrls, expected);
    QCOMPARE(expected.first().scheme(), QString("mailto"));
    QVERIFY(about->isVisible());

    // A second "HelpAbout" brings up the same box rather than a new one.
    QVERIFY(m_app->dispatchMenuCommand("HelpAbout"));
    QCOMPARE(m_app->windows().existing<AboutBox>(), about);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"

#include "AppFixture.h"
#include "app/App.h"
#include "app/Module1.h"
#include "catalogue/MenuChoices.h"
#include "plan/ActivityMenu.h"
#include "plan/ShList.h"
#include "plan/ShopsDialog.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "storage/MenuItemFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The shopping list window as the user sees it: its title, driven through the real windows.
class TestShoppingListWindow : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void titleNamesTheChosenShop();

private:
    void start(const QMap<QString, QStringList>& items);
    void prepare(const QStringList& items, const QString& description = "Lunch");
    ShList* window() const { return m_app->windows().existing<ShList>(); }
    QString shownTitle() const;
    void click(QWidget* parent, const char* button);
    void choose(const QString& shop);
    QStringList printed();

    QStringList m_items;
};

void TestShoppingListWindow::init()
{
    setUpApp();
}

void TestShoppingListWindow::cleanup()
{
    tearDownApp();
}

void TestShoppingListWindow::start(const QMap<QString, QStringList>& items)
{
    m_items = items.keys();
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        m_env->writeLines(
            MenuItemFile::fileName(item.key()), QStringList { item.key() + "\t2" } + item.value());
    m_env->writeLines("vorello-MealChoices.plist", QStringList { "Meal Choices" } + m_items);
    m_app->start();
    m_app->completeStartUp();
}

void TestShoppingListWindow::prepare(const QStringList& items, const QString& description)
{
    auto* main = m_app->windows().existing<MenuChoices>();
    auto* plan = m_app->windows().get<ActivityMenu>();
    plan->planModel()->clear();
    for (const QString& item : items) {
        main->MenuItemChoices()->selectOnly(static_cast<int>(m_items.indexOf(item)));
        Module1::NP = "2";
        main->ShowMenuItemAndIngredients();
    }
    plan->ActivityDescription()->setText(description);
    click(plan, "PrepareShList");
    QVERIFY(window() && window()->isVisible());
}

QString TestShoppingListWindow::shownTitle() const
{
    return window()->findChild<QLabel*>("StaticText4")->text() + window()->ShListTitle()->text();
}

void TestShoppingListWindow::click(QWidget* parent, const char* button)
{
    auto* pushButton = parent->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(pushButton, button);
    QVERIFY2(pushButton->isEnabled(), button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

void TestShoppingListWindow::choose(const QString& shop)
{
    QComboBox* choice = window()->findChild<QComboBox*>("Shop");
    const int index = choice->findText(shop);
    QVERIFY2(index >= 0, qPrintable(shop));
    choice->setCurrentIndex(index);
}

QStringList TestShoppingListWindow::printed()
{
    click(window(), "Print");
    QStringList texts;
    for (const RecordingPageSurface::Text& text : m_env->printer().lastJob()->texts)
        texts << text.text;
    return texts;
}

void TestShoppingListWindow::titleNamesTheChosenShop()
{
    start({ { "Salad", { "Lettuce\t1\tea", "Oil\t2\tTbs" } } });
    m_env->writeLines("vorello-ShopOrders.txt",
        { "Vorello Shop Orders", "Shop\tCorner Market", "Item\tOil", "Shop\tBig Market" });
    prepare({ "Salad" });
    // No shop: the description alone, as ever.
    QCOMPARE(window()->ShListTitle()->text(), QString("Lunch"));

    // A shop chosen: the screen says what the print and the Markdown say.
    choose("Corner Market");
    QCOMPARE(shownTitle(), QString("Shopping List for Lunch (Corner Market)"));
    QCOMPARE(printed().first(), shownTitle());
    click(window(), "CopyList");
    QCOMPARE(QGuiApplication::clipboard()->text().section('\n', 0, 0), "# " + shownTitle());

    // It holds for the next preparation, follows a rename and goes with the shop.
    prepare({ "Salad" }, "Picnic");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Corner Market)"));
    click(window(), "Shops");
    auto* dialog = window()->findChild<ShopsDialog*>("ShopsDialog");
    QVERIFY(dialog && dialog->isVisible());
    dialog->ShopNames()->selectOnly(1);
    dialog->ShopName()->setText("Market Hall");
    click(dialog, "RenameShop");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Market Hall)"));
    dialog->ShopNames()->selectOnly(1);
    m_env->messages().queueConfirm(true);
    click(dialog, "DeleteShop");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic"));
    click(dialog, "CloseShops");

    choose("Big Market");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic (Big Market)"));
    choose("None");
    QCOMPARE(window()->ShListTitle()->text(), QString("Picnic"));
    QVERIFY(m_env->messages().messages().isEmpty());
}

QTEST_MAIN(TestShoppingListWindow)
#include "tst_shoppinglistwindow.moc"

#include "AppFixture.h"
#include "app/App.h"
#include "app/DataFolderWindow.h"
#include "calendar/Calendar.h"
#include "catalogue/ChangeCategory.h"
#include "catalogue/EditPrompt.h"
#include "catalogue/MenuChoices.h"
#include "catalogue/NewCategory.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/MyMenuItem.h"
#include "help/AboutBox.h"
#include "help/Help.h"
#include "plan/ActivityMenu.h"
#include "plan/GetNoOfPeople.h"
#include "plan/ShList.h"
#include "platform/RowTableView.h"
#include "update/UpdateCheckSettings.h"
#include "update/selfTest.h"
#include "update/updateWindow.h"

#include <QAccessible>
#include <QTableView>
#include <QTcpServer>
#include <QtTest>
#include <functional>

namespace {

using Opener = std::function<QWidget*(App&)>;

template<typename T> Opener shown()
{
    return [](App& app) -> QWidget* { return app.windows().showWindow<T>(); };
}

// The update window closes as soon as its request fails, so it asks a server that takes the
// connection and never answers.
Opener checkingUpdates()
{
    return [](App& app) -> QWidget* {
        static QTcpServer silentServer;
        if (!silentServer.isListening())
            silentServer.listen(QHostAddress::LocalHost);
        UpdateCheckSettings::current().address
            = QUrl(QStringLiteral("http://127.0.0.1:%1/Updates/vorello.xml").arg(silentServer.serverPort()));
        return app.windows().showWindow<updateWindow>();
    };
}

// Every window of Vorello and how to open it in the running application: one row a window.
const QVector<QPair<QString, Opener>>& windowTable()
{
    static const QVector<QPair<QString, Opener>> table {
        { QStringLiteral("MenuChoices"), shown<MenuChoices>() },
        { QStringLiteral("MyMenuItem"), shown<MyMenuItem>() },
        { QStringLiteral("IngredientsMaintenance"), shown<IngredientsMaintenance>() },
        { QStringLiteral("ActivityMenu"), shown<ActivityMenu>() },
        { QStringLiteral("ShList"), shown<ShList>() },
        { QStringLiteral("GetNoOfPeople"), shown<GetNoOfPeople>() },
        { QStringLiteral("EditPrompt"), shown<EditPrompt>() },
        { QStringLiteral("NewCategory"), shown<NewCategory>() },
        { QStringLiteral("ChangeCategory"), shown<ChangeCategory>() },
        { QStringLiteral("Calendar"), shown<Calendar>() },
        { QStringLiteral("Help"), shown<Help>() },
        { QStringLiteral("AboutBox"), shown<AboutBox>() },
        { QStringLiteral("selfTest"), shown<selfTest>() },
        { QStringLiteral("updateWindow"), checkingUpdates() },
        { QStringLiteral("DataFolderWindow"), shown<DataFolderWindow>() },
    };
    return table;
}

// The roles a user reaches and acts on; their contents (rows, cells, items) are named by
// their own text.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Document:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// "objectName: column" for every column of a visible table below `node` whose heading a screen
// reader would announce as a bare number or nothing.
void collectUntitledColumns(QAccessibleInterface* node, QStringList& untitled, int& tables)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        if (QAccessibleTableInterface* table = child->tableInterface()) {
            ++tables;
            const auto* view = qobject_cast<const QTableView*>(child->object());
            for (int column = 0; column < table->columnCount(); ++column) {
                if (view && (view->isColumnHidden(column) || view->columnWidth(column) == 0))
                    continue; // data the list keeps without showing it
                const QString title = table->columnDescription(column).trimmed();
                bool number = false;
                title.toInt(&number);
                if (title.isEmpty() || number)
                    untitled << QStringLiteral("%1: %2").arg(child->object()->objectName(), title);
            }
            continue;
        }
        collectUntitledColumns(child, untitled, tables);
    }
}

// "role objectName" for every visible control below `node` that has no name; `controls`
// counts the controls seen.
void collectNameless(QAccessibleInterface* node, QStringList& nameless, int& controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (isControl(role)) {
            ++controls;
            if (child->text(QAccessible::Name).trimmed().isEmpty()) {
                const QString objectName = child->object() ? child->object()->objectName() : QString();
                nameless << QStringLiteral("%1 %2").arg(int(role)).arg(objectName);
            }
            continue; // rows, cells and pop-up items name themselves by their text
        }
        collectNameless(child, nameless, controls);
    }
}

} // namespace

// Every control of every window has a name a screen reader can announce: a field its label's
// text, a button its caption, a list its title.
class TestAccessibility : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void everyColumnHasATitle_data();
    void everyColumnHasATitle();
};

void TestAccessibility::init()
{
    setUpApp();
}

void TestAccessibility::cleanup()
{
    tearDownApp();
}

void TestAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < windowTable().size(); ++row)
        QTest::newRow(qPrintable(windowTable().at(row).first)) << row;
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(int, row);
    m_env->writeLines("vorello-MealChoices.plist", { "Meal Choices", "* Soups", "Minestrone" });
    m_app->start();
    if (MenuChoices* main = m_app->windows().existing<MenuChoices>())
        main->MenuItemChoices()->selectOnly(0);

    QWidget* window = windowTable().at(row).second(*m_app);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);

    QStringList nameless;
    int controls = 0;
    collectNameless(root, nameless, controls);
    QVERIFY2(controls >= 1, "the window's controls were not reached");
    QVERIFY2(
        nameless.isEmpty(), qPrintable("role and object of controls without a name: " + nameless.join(", ")));
}

void TestAccessibility::everyColumnHasATitle_data()
{
    everyControlIsNamed_data();
}

// Lists with a heading of their own beside them still tell screen readers their columns' titles.
void TestAccessibility::everyColumnHasATitle()
{
    QFETCH(int, row);
    m_app->start();
    QWidget* window = windowTable().at(row).second(*m_app);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList untitled;
    int tables = 0;
    collectUntitledColumns(QAccessible::queryAccessibleInterface(window), untitled, tables);
    QVERIFY2(untitled.isEmpty(), qPrintable("columns without a title: " + untitled.join(", ")));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

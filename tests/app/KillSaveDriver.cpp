// Vorello as main() starts it, plus a user who never stops editing the additional ingredients:
// once start-up is done, "Ingredients Maintenance" deletes one name and adds it back, each change
// saved with "Save List", over and over until the process is killed. The kill test runs this to
// catch the program inside saves of the ingredients file, which is written only when its names
// change. The name to toggle is the first argument.
//
// Given a day (yyyy-MM-dd) and a meal's name as well, the same user also takes that meal off the
// calendar and puts it back, saving the meals after each change, between the ingredient saves.
#include "app/App.h"
#include "calendar/PlannedMeals.h"
#include "editor/IngredientsMaintenance.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace {

class IngredientEditing : public QObject
{
public:
    IngredientEditing(App& app, QString name, QDate mealDate, QString mealName)
        : m_app(app)
        , m_name(std::move(name))
        , m_mealDate(mealDate)
        , m_mealName(std::move(mealName))
    {
    }

    void step()
    {
        if (!m_app.startUpDone()) {
            QTimer::singleShot(10, this, [this] { step(); });
            return;
        }
        auto* window = m_app.windows().showWindow<IngredientsMaintenance>();
        auto* list = window->findChild<RowTableView*>(QStringLiteral("AdditionalIngredients"));
        const QStringList names = window->additionalIngredients()->columnTexts(0);
        const int row = int(names.indexOf(m_name));
        if (row >= 0) {
            list->selectRow(row);
            window->findChild<QAbstractButton*>(QStringLiteral("Delete"))->click();
        } else {
            window->findChild<QLineEdit*>(QStringLiteral("NewIngredient"))->setText(m_name);
            window->findChild<QAbstractButton*>(QStringLiteral("Add"))->click();
        }
        window->findChild<QAbstractButton*>(QStringLiteral("SaveList"))->click();
        if (m_mealDate.isValid())
            toggleMeal();
        QTimer::singleShot(0, this, [this] { step(); });
    }

private:
    // The meal goes, or comes back after every other meal, and the meals are saved.
    void toggleMeal()
    {
        PlannedMeals plans;
        if (plans.load() != PlansFile::ReadStatus::Ok)
            return;
        const QList<PlannedMeals::Meal> meals = plans.mealsOn(m_mealDate);
        const auto meal = std::find_if(meals.cbegin(), meals.cend(),
            [this](const PlannedMeals::Meal& planned) { return planned.name == m_mealName; });
        if (meal != meals.cend())
            plans.remove(meal->id);
        else
            plans.add(m_mealDate, m_mealName,
                { { QStringLiteral("Stew"), QStringLiteral("4") }, { QStringLiteral("Rice"), QStringLiteral("2") } },
                PlannedMeals::AddMode::KeepBoth);
        plans.save();
    }

    App& m_app;
    QString m_name;
    QDate m_mealDate;
    QString m_mealName;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorello"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2)
        return 2;
    App app;
    app.start();
    IngredientEditing editing(app, QString::fromUtf8(argv[1]),
        argc > 3 ? PlansFile::parseDate(QString::fromUtf8(argv[2])) : QDate(),
        argc > 3 ? QString::fromUtf8(argv[3]) : QString());
    editing.step();
    return application.exec();
}

#include "catalogue/NewCategory.h"

#include "app/App.h"
#include "catalogue/MenuChoices.h"

#include <QLineEdit>

NewCategory::NewCategory()
    : CategoryDialog(QStringLiteral("New Category"))
{
    setObjectName(QStringLiteral("NewCategory"));
}

void NewCategory::Enter_Action()
{
    App* app = App::instance();
    if (MenuChoices* catalogue = app ? app->windows().existing<MenuChoices>() : nullptr) {
        // With no row selected the category goes to the top.
        const int selected = catalogue->selectedRow();
        catalogue->insertRow(selected < 0 ? 0 : selected, QStringLiteral("* ") + Category()->text());
        catalogue->SaveMealChoices();
    }
    close();
}

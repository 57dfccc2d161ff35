#include "catalogue/ChangeCategory.h"

#include "app/App.h"
#include "app/Module1.h"
#include "catalogue/MenuChoices.h"

#include <QLineEdit>

ChangeCategory::ChangeCategory()
    : CategoryDialog(QStringLiteral("Edit Category"))
{
    setObjectName(QStringLiteral("ChangeCategory"));
    Category_Open();
}

void ChangeCategory::Category_Open()
{
    Category()->setText(Module1::S.mid(2));
}

void ChangeCategory::Enter_Action()
{
    App* app = App::instance();
    if (MenuChoices* catalogue = app ? app->windows().existing<MenuChoices>() : nullptr) {
        // With no row selected there is nothing to rename: the name is dropped.
        const int selected = catalogue->selectedRow();
        if (selected >= 0) {
            catalogue->setRowText(selected, QStringLiteral("* ") + Category()->text());
            catalogue->SaveMealChoices();
        }
    }
    close();
}

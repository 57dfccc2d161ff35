/*
 * The "Edit Category" dialog opens with the category name from Module1::S. Enter writes the typed
 * name back as a category row over the catalogue's selected row and saves.
 */
#include "catalogue/ChangeCategory.h"

#include "catalogue/CatalogueModel.h"
#include "catalogue/MenuChoices.h"
#include "shell/ApplicationPort.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"

#include <QLineEdit>

ChangeCategory::ChangeCategory()
    : CategoryDialog(QStringLiteral("Edit Category"))
{
    setObjectName(QStringLiteral("ChangeCategory"));
    // Setting the text fires textChanged, so Enter is already enabled when the name is not empty.
    Category_Open();
}

void ChangeCategory::Category_Open()
{
    Category()->setText(CatalogueModel::categoryName(Module1::S));
}

void ChangeCategory::Enter_Action()
{
    ApplicationPort* application = ApplicationPort::instance();
    // With no Menu Choices window, nothing changes and the dialog just closes.
    if (MenuChoices* catalogue = application ? application->windows().existing<MenuChoices>() : nullptr) {
        // With no row selected there is nothing to rename: the name is dropped.
        const int selected = catalogue->selectedRow();
        if (selected >= 0) {
            catalogue->setRowText(selected, CatalogueModel::categoryRow(Category()->text()));
            catalogue->SaveMealChoices();
        }
    }
    close();
}

/*
 * Enter inserts a category row made from the dialog's text into the open catalogue window and
 * saves the catalogue; the row goes in at the selected index, which pushes the selected row down.
 * With no catalogue window, Enter only closes the dialog.
 */
#include "catalogue/NewCategory.h"

#include "catalogue/CatalogueModel.h"
#include "catalogue/MenuChoices.h"
#include "shell/ApplicationPort.h"
#include "shell/WindowRegistry.h"

#include <QLineEdit>

NewCategory::NewCategory()
    : CategoryDialog(QStringLiteral("New Category"))
{
    setObjectName(QStringLiteral("NewCategory"));
}

void NewCategory::Enter_Action()
{
    ApplicationPort* application = ApplicationPort::instance();
    if (MenuChoices* catalogue = application ? application->windows().existing<MenuChoices>() : nullptr) {
        // With no row selected the category goes to the top.
        const int selected = catalogue->selectedRow();
        catalogue->insertRow(selected < 0 ? 0 : selected, CatalogueModel::categoryRow(Category()->text()));
        catalogue->SaveMealChoices();
    }
    close();
}

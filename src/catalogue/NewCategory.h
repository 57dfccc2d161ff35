#pragma once

#include "catalogue/CategoryDialog.h"

// "New Category": a category row put above the selected row of the catalogue.
class NewCategory : public CategoryDialog
{
    Q_OBJECT

public:
    NewCategory();

public Q_SLOTS:
    void Enter_Action() override;
};

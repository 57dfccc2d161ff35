#pragma once

#include "catalogue/CategoryDialog.h"

// "Edit Category": a new name for the selected category row. Opens with the name of the row
// handed over in Module1::S.
class ChangeCategory : public CategoryDialog
{
    Q_OBJECT

public:
    ChangeCategory();

public Q_SLOTS:
    void Category_Open();
    void Enter_Action() override;
};

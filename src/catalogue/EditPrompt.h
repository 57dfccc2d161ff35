#pragma once

#include <QDialog>

// The hint between "Edit Menu Item" and the editor: its "OK" opens the item selected then.
class EditPrompt : public QDialog
{
    Q_OBJECT

public:
    EditPrompt();

public Q_SLOTS:
    void PushButton1_Action();
};

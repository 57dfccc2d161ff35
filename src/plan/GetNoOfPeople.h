#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for how many persons the selected menu items are planned. Application-modal, closed
// (and deleted) when done.
class GetNoOfPeople : public QDialog
{
    Q_OBJECT

public:
    GetNoOfPeople();

public Q_SLOTS:
    void NoPersons_TextChange();
    void PushButton1_Action();
    void Cancel_Action();

private:
    void Event_Open();

    QLineEdit* m_persons = nullptr;
    QPushButton* m_enter = nullptr;
    QPushButton* m_cancel = nullptr;
};

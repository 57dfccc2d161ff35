#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The name of a category row, typed into `Category`; "Enter" is usable only with a name.
class CategoryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CategoryDialog(const QString& title);

    QLineEdit* Category() const { return m_category; }

public Q_SLOTS:
    void Category_TextChange();
    virtual void Enter_Action() = 0;
    void MyCancel_Action();

private:
    QLineEdit* m_category = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_enter = nullptr;
};

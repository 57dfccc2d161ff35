#pragma once

#include <QDialog>

class QLabel;

// "About...": the product name, the running version and the credits, with buttons that write
// to the author and open the maker's web site. Neither button closes it.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    AboutBox();

public Q_SLOTS:
    void PushButton1_Action();
    void PushButton2_Action();

private:
    void StaticText4_Open();

    QLabel* m_version = nullptr;
};

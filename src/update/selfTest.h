#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Self Test": shows the running version and starts the update check.
class selfTest : public QDialog
{
    Q_OBJECT

public:
    selfTest();

    QLabel* StaticText2() const { return m_version; }

public Q_SLOTS:
    void PushButton1_Action();

private:
    void StaticText2_Open();

    QLabel* m_version = nullptr;
    QPushButton* m_check = nullptr;
};

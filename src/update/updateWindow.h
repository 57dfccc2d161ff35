#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateClient;

// "Update": fetches the update document as it opens and reports what it found. Modal; closed
// when the check ends or is cancelled, and the pending request ends with it.
class updateWindow : public QDialog
{
    Q_OBJECT

public:
    updateWindow();

    QLabel* StaticText1() const { return m_status; }
    QProgressBar* ProgressBar1() const { return m_activity; }
    UpdateClient* hp() const { return m_client; }

    // The new-version dialog. Without a download address its action button opens the maker's
    // web site.
    void askUpgrade(
        const QString& version, const QString& description, const QString& downloadAddress, bool freeUpgrade);

public Q_SLOTS:
    void hp_PageReceived(const QString& body, int httpStatus);
    void hp_Error(int code);
    void PushButton1_Action();

private:
    void Event_Open();
    void reportCommunicationError(int code);

    QLabel* m_status = nullptr;
    QProgressBar* m_activity = nullptr;
    QPushButton* m_cancel = nullptr;
    UpdateClient* m_client = nullptr;
};

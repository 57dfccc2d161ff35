#pragma once

#include "shell/MenuCommandHandler.h"

#include <QDate>
#include <QMainWindow>
#include <QVector>

class FileWatch;
class QComboBox;
class NotesTextArea;
class QLabel;
class QPushButton;
class QToolButton;

// The window "Calendar Planning": one month as a grid of day buttons, and the calendar's
// notes. Application-modal while it is open; closing it saves the notes and stores the chosen
// date in Module1::d. It never blocks in a loop of its own: its open step shows it, its close
// step finishes what the opening began.
class Calendar : public QMainWindow, public MenuCommandHandler
{
    Q_OBJECT

public:
    Calendar();
    ~Calendar() override;

    QComboBox* PopupMonth() const { return m_month; }
    QComboBox* PopupYear() const { return m_year; }
    QLabel* StaticText1(int index) const { return m_weekdays.at(index); }
    QToolButton* BevelButton1(int index) const { return m_days.at(index); }
    NotesTextArea* EditField1() const { return m_notes; }

    // Shows the month of the date, from day 1; the chosen date reaches Module1::d when the
    // window closes.
    void GetDate(const QDate& date);
    // Lays the grid and the two pop-up menus out for Module1::whichDate.
    void update();

    // Loads the notes; a file that could not be read is reported once the window is shown.
    void getCalData();
    // False (the user told) when the notes could not be written.
    bool saveCalData();

    bool handleMenuCommand(const QString& itemName) override;

public Q_SLOTS:
    void PopupMonth_Change();
    void PopupYear_Change();
    void BevelButton1_Action(int index);
    void PushButton1_Action(); // ">"
    void PushButton2_Action(); // "<"
    void PushButton3_Action(); // "-"
    void PrintNotes_Action();
    void FilePageSetup_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openStep();
    void buildControls();
    QString notesPath() const;
    // Another program may have changed the notes file: shown at once when the notes are as read,
    // else left for the check of the save at close.
    void notesFileChanged();

    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
    QVector<QLabel*> m_weekdays;
    QVector<QToolButton*> m_days;
    NotesTextArea* m_notes = nullptr;
    // The notes as read: a close leaves the file alone unless the text changed.
    QString m_loadedNotes;
    QByteArray m_loadedBytes; // the file as last read or written; empty when it did not exist
    FileWatch* m_notesWatch = nullptr;
    bool m_notesFileExisted = false;
    bool m_notesFileReadable = true;
    bool m_closed = false;
};

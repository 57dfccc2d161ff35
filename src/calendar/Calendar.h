#pragma once

#include "shell/MenuCommandHandler.h"
#include "storage/PlansFile.h"

#include <QDate>
#include <QMainWindow>
#include <QVector>
#include <memory>

class FileWatch;
class NotesTextArea;
class PlannedMeals;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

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
    // The meals of the chosen day: a row per meal, under it a row per planned menu item.
    QTreeWidget* mealList() const { return m_mealList; }
    // The meals put on the calendar, as read when the window opened or the file last changed.
    const PlannedMeals& plannedMeals() const { return *m_plans; }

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
    // The meal chosen in the list.
    void OpenPlan_Action();
    void MoveMeal_Action();
    void RemoveMeal_Action();
    // Asks for the first and the last day and opens the plan of every meal between them.
    void ShoppingListForDays_Action();
    // Writes every planned meal as an iCalendar file where the user chooses.
    void ExportPlannedMeals_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openStep();
    void buildControls();
    QString notesPath() const;
    // Another program may have changed the notes file: shown at once when the notes are as read,
    // else left for the check of the save at close.
    void notesFileChanged();

    void buildMealsPanel(QWidget* central);
    // Reads the plans file; one that could not be read is told about once the window shows.
    void loadPlans();
    void plansFileChanged();
    // The panel of meals shown while any meal is planned, the marks of the month on show and
    // the list of the chosen day.
    void showPlans();
    void markMealDays();
    void listMeals();
    // The id of the meal of the row chosen in the list, 0 when none is.
    int chosenMeal() const;
    // After an edit: saved at once, the user told when that fails.
    void savePlans();
    // The plan window takes over (unless the user keeps the plan it holds): the calendar closes,
    // as its close box would close it.
    void openPlan(const QList<PlannedMeal>& meals, const QString& description);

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

    QHBoxLayout* m_columns = nullptr;
    QWidget* m_mealsPanel = nullptr;
    QLabel* m_mealsDay = nullptr;
    QTreeWidget* m_mealList = nullptr;
    std::unique_ptr<PlannedMeals> m_plans;
    FileWatch* m_plansWatch = nullptr;
    // The day whose meals are listed: the day clicked, else today in the month of today, else
    // the first of the month on show.
    QDate m_mealDay;
};

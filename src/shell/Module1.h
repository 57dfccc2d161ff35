#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>

// The state that Vorello's windows hand to one another. Work variables of single operations
// are kept local to those operations.
struct Module1
{
    static inline QString SelectedMeal;
    static inline bool AddItemFlag = false;
    static inline QString NP;
    static inline QString ActDescription;
    static inline QDate whichDate;
    static inline QDate d;
    static inline QString PageSetUp;
    static inline QPageLayout ps; // the printer set-up
    static inline QString S;

    // Makes sure that the notes folder exists in the data folder (NotesFolder).
    static bool CheckPrepFolder();

    // Every variable back to its start value.
    static void reset();
};

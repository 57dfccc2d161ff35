#pragma once

#include "storage/DataFolder.h"

#include <QString>
#include <QStringList>
#include <functional>

// "Move To...": Vorello's files copied from the data folder in use to another folder, checked
// byte for byte (DataFolderCopy), and that folder remembered for the next start. What the
// program holds is saved first, so that the copy has it all. The old files stay where they were.
//
// Widget-free: what must be asked or done outside goes through Steps, what must be told comes
// back in the Result.
class DataFolderMove
{
public:
    // How saving what the program holds went.
    enum class Saved
    {
        All,
        Failed, // a save failed (the user has been told which)
        Cancelled // the user chose to keep what a move would lose
    };

    struct Steps
    {
        // Saves what the program holds. `restarting`: Vorello starts again on the new folder
        // after the move, so what cannot be saved is lost.
        std::function<Saved(bool restarting)> saveHeld;
        // Files of the target with other bytes than the ones in use: 0 "Replace", 1 "Keep
        // Theirs", anything else leaves the move.
        std::function<int(const QString& text, const QString& explanation)> askAboutDiffering;
    };

    enum class Outcome
    {
        NotMoved, // refused, cancelled or failed: both folders as they were
        Moved, // Vorello starts again on the new folder
        MovedForNextStart // this run keeps the folder given for it
    };

    struct Result
    {
        Outcome outcome = Outcome::NotMoved;
        QString message; // what to tell the user; empty when nothing is to be told
    };

    // `from` the data folder in use, chosen by `source`; `preferences` the folder that holds
    // the remembered choice.
    DataFolderMove(const QString& from, DataFolder::Source source, const QString& preferences);

    // Why Vorello's files cannot move to `to` from `from`; empty when they can.
    static QString refusal(const QString& from, const QString& to);

    // True when a move makes Vorello start again on the new folder.
    bool restarts() const;

    // Moves to `chosen` (relative to the data folder in use when not absolute).
    Result run(const QString& chosen, const Steps& steps);

    // What the "Data Folder" window says of where the folder in use was chosen.
    static QString sourceText(DataFolder::Source source, const QString& preferences);

private:
    QString rememberedFile() const;

    QString m_from;
    DataFolder::Source m_source;
    QString m_preferences;
};

#pragma once

#include "storage/DataFolderChoice.h"
#include "storage/DataFolderMove.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

// "Data Folder": where Vorello keeps its files and where that was chosen, a button to open the
// folder in the file manager, and "Move To...", which copies the files to another folder,
// checks the copy byte for byte, remembers that folder and starts Vorello again on it
// (DataFolderMove does the move; the window asks and tells). The old files stay where they
// were. Shown without a loop of its own.
class DataFolderWindow : public QDialog
{
    Q_OBJECT

public:
    DataFolderWindow();

    // Saves what the program holds before the files are copied (DataFolderMove::Steps).
    void setSaveHeld(std::function<DataFolderMove::Saved(bool restarting)> saveHeld)
    {
        m_saveHeld = std::move(saveHeld);
    }
    // Starts Vorello again, detached, with no arguments; false when it could not be started.
    void setRestart(std::function<bool()> restart) { m_restart = std::move(restart); }

    // At start: the folder chosen becomes the one in use. False when it cannot be used; the
    // user has been told (on the command line only on stderr) and the program ends.
    static bool useAtStart(const DataFolderChoice::Choice& choice);

    // What the window says of where the folder was chosen.
    static QString sourceText(DataFolder::Source source);

public Q_SLOTS:
    void OpenFolder_Action();
    void MoveTo_Action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void moveTo(const QString& chosen);
    void showFolder();

    QLineEdit* m_path = nullptr;
    QLabel* m_source = nullptr;
    std::function<DataFolderMove::Saved(bool restarting)> m_saveHeld;
    std::function<bool()> m_restart;
};

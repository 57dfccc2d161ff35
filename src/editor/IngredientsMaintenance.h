#pragma once

#include "platform/ControlsOnShowWindow.h"
#include "shell/VocabularyPort.h"
#include "storage/NameListFile.h"

#include <QStringList>

class FileWatch;
class QLineEdit;
class QPushButton;
class RowTableModel;
class RowTableView;

// "Ingredients Maintenance": the built-in ingredient names beside the user's own, which the
// user adds to and deletes from. Closing it rebuilds the editor's vocabulary and saves the
// user's names. Created hidden at start-up and only ever shown and hidden; its controls are made
// when it is first shown, the lists it holds from the start.
class IngredientsMaintenance : public ControlsOnShowWindow, public VocabularyPort
{
    Q_OBJECT

public:
    IngredientsMaintenance();
    ~IngredientsMaintenance() override;

    // The user ingredients file into AdditionalIngredients (appended).
    void GetPlist();
    // AdditionalIngredients into the user ingredients file. False, after telling the user, when
    // the file could not be written.
    bool SavePlist();
    // CombinedList and the editor's Ingredients pop-up rebuilt, then SavePlist.
    void UpdateIngredients();

    RowTableModel* defaultIngredients() const { return m_defaultRows; }
    RowTableModel* additionalIngredients() const { return m_additionalRows; }
    // The rebuilt vocabulary on its way to the editor; never shown.
    const QStringList& CombinedList() const { return m_combined; }

    QStringList builtInIngredients() const override;
    QStringList userIngredients() const override;
    bool addUserIngredients(const QStringList& names) override;

public Q_SLOTS:
    void Add_Action();
    void Delete_Action();
    void SaveList_Action();
    void DefaultIngredients_DoubleClick();
    void NewIngredient_TextChange();
    void AdditionalIngredients_Click();

protected:
    void buildControls() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // CombinedList from both lists, into the editor's Ingredients pop-up.
    void rebuildVocabulary();
    // Another program may have changed the user's file: shown at once when the list holds no
    // change of its own, else left for the check of the next save.
    void userFileChanged();

    RowTableModel* m_defaultRows = nullptr;
    RowTableView* m_defaultList = nullptr;
    RowTableModel* m_additionalRows = nullptr;
    RowTableView* m_additionalList = nullptr;
    QStringList m_combined;
    QLineEdit* m_newIngredient = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_saveList = nullptr;
    // The user's file as last read or written: the lines beyond the names shown, written back
    // unchanged by every save, and the bytes of the names.
    NameListFile::Content m_file;
    bool m_fileUnreadable = false;
    FileWatch* m_fileWatch = nullptr;
};

#pragma once

#include "platform/ControlsOnShowWindow.h"
#include "shell/RecipeNoteCommand.h"
#include "storage/MenuItemFile.h"

#include <QStringList>

class CataloguePort;
class FileWatch;
class PopUpEntries;
class QComboBox;
class QLineEdit;
class QPushButton;
class RowTableModel;
class RowTableView;

// The editor "Menu Item": one menu item's name, the persons it feeds and its ingredient table.
// Created hidden at start-up and only ever shown and hidden; it holds its rows and vocabulary from
// the start and makes its controls when first needed.
class MyMenuItem : public ControlsOnShowWindow, public RecipeNoteCommand
{
    Q_OBJECT

public:
    MyMenuItem();
    ~MyMenuItem() override;

    static QStringList unitList();
    static QStringList conversionsList();

    // A new item: the entry row emptied, the window shown, the focus in the name field.
    void StartNewItem();
    // The item of the catalogue's selected row read into the editor, the window shown.
    void StartEditItem();

    // The item shown to its file, and the file of SelectedMeal into the editor. savePlist writes
    // the file of the name field, or of fileItemName when given; it returns false, after telling
    // the user, when the file could not be written.
    bool savePlist(const QString& fileItemName = QString());
    void getPlist();

    // The controls; asking for one makes them.
    QLineEdit* MenuItemName();
    QLineEdit* Feeds();
    RowTableView* IngredientsList();
    QComboBox* Ingredients();
    // The data, which the window holds from the start.
    RowTableModel* ingredientRows() const { return m_rows; }
    RowTableModel* DefaultIngredientsChoices() const { return m_defaultChoices; }

    // What the item's file held beyond the rows shown: the lines after the editor's 100, written
    // back after the rows, and the bytes of the header and rows, kept by rows left unchanged.
    const MenuItemFile::EditorContent& fileContent() const { return m_fileContent; }
    void setFileContent(MenuItemFile::EditorContent content) { m_fileContent = std::move(content); }

    // Replaces the rows of the Ingredients pop-up, leaving it with no choice.
    void setIngredientChoices(const QStringList& names);

    // The fields or the table hold an item that differs from its file, or a new one, not saved.
    bool holdsUnsavedItem() const;
    // Before something that loses what the editor holds: true when it holds nothing unsaved or
    // the user answered that it may be lost (the question of the editor's "Cancel").
    bool mayLoseUnsavedItem();

    // The portion as typed: the mask's point is not part of it when no decimals follow.
    QString portionText();

public Q_SLOTS:
    void AddToTable_Action();
    void DeleteIngredient_Action();
    void SaveItem_Action();
    void CloseWindow_Action();
    void AddToIngList_Action();
    void MenuItemName_TextChange();
    // Opens the recipe note of the name in the name field.
    void CheckMIPrep() override;

protected:
    void buildControls() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static CataloguePort* catalogue();
    bool nameIsInCatalogue(const QString& name) const;
    bool confirmLosingItem();
    // Writes the item file, then lists the name at `index` of the catalogue.
    bool saveAsNewItem(int index);
    void clearTable();
    void resetConversions();
    // The item's file read into the fields; its rows after those of the table.
    void showFileContent(const MenuItemFile::EditorContent& content);
    // What the fields and the table show as they were filled from the item's file.
    struct Shown
    {
        QString name;
        QString feeds;
        QVector<QStringList> rows;
        bool operator==(const Shown& other) const
        {
            return name == other.name && feeds == other.feeds && rows == other.rows;
        }
    };
    Shown shown() const;
    // The item's file as the editor last read or wrote it, and watched while the editor holds it.
    void holdItemFile(const QString& path, const QByteArray& bytes);
    // Another program may have changed the item's file: shown at once when the editor holds no
    // change of its own, else left for the check of the next save.
    void itemFileChanged();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_feeds = nullptr;
    RowTableModel* m_rows = nullptr;
    RowTableView* m_table = nullptr;
    PopUpEntries* m_ingredientNames = nullptr;
    QComboBox* m_ingredients = nullptr;
    QLineEdit* m_portion = nullptr;
    QComboBox* m_unit = nullptr;
    QPushButton* m_addToTable = nullptr;
    QPushButton* m_deleteIngredient = nullptr;
    QPushButton* m_saveItem = nullptr;
    QPushButton* m_addToIngList = nullptr;
    QPushButton* m_closeWindow = nullptr;
    QComboBox* m_conversions = nullptr;
    RowTableModel* m_defaultChoices = nullptr;
    MenuItemFile::EditorContent m_fileContent;
    QString m_itemPath; // the item's file whose content the editor holds; empty with none
    QByteArray m_itemBytes; // that file as last read or written
    Shown m_shownFromFile;
    FileWatch* m_itemWatch = nullptr;
    // SelectedMeal as the editor last took it (opening an item, starting a new one, its own
    // note command): what a save compares the name with. Other windows set SelectedMeal for
    // their own commands while the editor stays open.
    QString m_selectedMeal;
};

#pragma once

#include "shell/CataloguePort.h"
#include "shell/MenuCommandHandler.h"
#include "shell/RecipeNoteCommand.h"
#include "storage/NameListFile.h"

#include <QMainWindow>
#include <QStringList>

class CatalogueFind;
class CatalogueModel;
class FileWatch;
class QPushButton;
class QVBoxLayout;
class RowTableView;

// The main window "Menu Choices": the catalogue of menu items and category rows.
class MenuChoices : public QMainWindow,
                    public CataloguePort,
                    public RecipeNoteCommand,
                    public MenuCommandHandler
{
    Q_OBJECT

public:
    MenuChoices();
    ~MenuChoices() override;

    // The catalogue file into the list; called once, when the window opens. What it has to tell
    // the user waits for finishOpenStep.
    void LoadMealChoices();
    // The rest of the open step, which the user does not see at once: what loading the
    // catalogue has to tell. Called once, by the application, after the window's first paint or
    // when a command needs the editor, right after it has made the hidden ingredient windows.
    void finishOpenStep();
    // The list into the catalogue file. On failure the user is told and false is returned.
    bool SaveMealChoices();

    // The list, as the other windows use it.
    RowTableView* MenuItemChoices() const { return m_list; }
    CatalogueModel* catalogue() const { return m_model; }
    int rowCount() const override;
    QString rowText(int row) const override;
    // Rows are the catalogue's rows, also while a find shows only some of them.
    int selectedRow() const override; // first selected row, -1 with none
    QList<int> selectedRows() const;
    bool isRowSelected(int row) const;
    // Selects the row alone; a row the find does not show is not selected.
    void selectOnly(int row);
    bool listsName(const QString& name) const override;
    QStringList selectedMenuItems() const override;
    void insertRow(int index, const QString& text) override;
    bool save() override { return SaveMealChoices(); }
    void setRowText(int row, const QString& text);
    void removeRow(int row) override;
    void bringToFront() override;

    // AddItem, EditItem and DeleteItem, disabled while the plan window picks more items.
    void setItemButtonsEnabled(bool enabled) override;

    // Planning: a block per selected menu item into the plan, and the unmerged shopping rows.
    void ShowMenuItemAndIngredients();
    void MakeShoppingList();

    // Edit > "Find...": the find bar at the window's foot. Made when first asked for.
    CatalogueFind* find();
    bool handleMenuCommand(const QString& itemName) override;

    // Catalogue lines kept from the file that the list does not show.
    const QList<QByteArray>& keptLines() const { return m_file.keptLines; }

public Q_SLOTS:
    void AddItem_Action();
    void EditItem_Action();
    void DeleteItem_Action();
    void PlanMeals_Action();
    void MenuItemChoices_DoubleClick();
    void AddCategory_Action();
    void EditCategory_Action();
    void DeleteCategory_Action();
    void Kagi_Action();
    // Opens the recipe note of the selected menu item.
    void CheckMIPrep() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Recipe files dropped on the window are imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openStep();
    // Another program may have changed the catalogue file: shown at once when the list holds no
    // change of its own, else left for the check of the next save.
    void catalogueFileChanged();
    // SelectedMeal becomes the selected row; false (and the user told) with no selection or on a
    // category row.
    bool takeSelectedMenuItem(const QString& categoryMessage);

    CatalogueModel* m_model = nullptr;
    RowTableView* m_list = nullptr;
    CatalogueFind* m_find = nullptr;
    QVBoxLayout* m_findBarLayout = nullptr; // the find bar's place, at the foot
    QPushButton* m_addItem = nullptr;
    QPushButton* m_editItem = nullptr;
    QPushButton* m_deleteItem = nullptr;
    QPushButton* m_planMeals = nullptr;
    QPushButton* m_addCategory = nullptr;
    QPushButton* m_editCategory = nullptr;
    QPushButton* m_deleteCategory = nullptr;
    QPushButton* m_kagi = nullptr;
    NameListFile::Content m_file; // the catalogue file as last read or written
    FileWatch* m_fileWatch = nullptr;
    bool m_fileUnreadable = false;
    QString m_loadFailure; // told by finishOpenStep
    int m_keptRowCount = 0; // told by finishOpenStep
    bool m_watchPending = false; // the file watch, started by finishOpenStep
    bool m_closed = false;
};

#pragma once

#include "plan/ShoppingListMerger.h"
#include "plan/ShoppingListModel.h"
#include "plan/ShoppingRow.h"

#include <QMainWindow>
#include <QVector>

class QCheckBox;
class QLabel;
class RowTableView;
class ShopControls;

// The window "Shopping List": the merged shopping list, whose rows the user can drag into the
// order of the shop before printing it.
class ShList : public QMainWindow
{
    Q_OBJECT

public:
    ShList();

    RowTableView* ShoppingList() const { return m_list; }
    ShoppingListModel* shoppingModel() const { return m_model; }
    QLabel* ShListTitle() const { return m_title; }
    // "Combine Units": each ingredient's rows in units of one kind shown as one row; remembered
    // in the list options file.
    QCheckBox* combineUnits() const { return m_combine; }

    void setShoppingRows(QVector<ShoppingRow> rows);
    // Empties the list, and the rows gathered for the next preparation.
    void clearRows();
    // Where the planned items' rows are gathered and merged, so that thousands of rows are not
    // shown one by one on their way. Rows the list still holds come first.
    ShoppingListMerger& unmergedRows();
    // Sorts and merges the gathered rows and shows the result.
    void showUnmergedRowsMerged();
    // The description shown in the title; with a shop chosen, the shop's name follows it as in
    // the print.
    void setTitle(const QString& description);
    // Which planned meals' items were left out of the list because their files are missing;
    // shown under the title, nothing when empty.
    void setLeftOut(const QString& text);
    QLabel* leftOut() const { return m_leftOut; }
    // The shop choice, the remembered orders, the staples and the Markdown list.
    ShopControls* shopControls() const { return m_shops; }
    // The staples file changed: the list sets the new staples apart.
    void staplesChanged();

public Q_SLOTS:
    void Print_Action();
    void CombineUnits_Toggle(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShoppingList_Open();
    void showTitle();
    // The rows of the last preparation, combined or not as ticked, to the shop controls.
    void showMerged();
    // Writes the tick to the list options file, so that it holds after a restart.
    void rememberCombine(bool on);

    ShoppingListModel* m_model = nullptr;
    RowTableView* m_list = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_leftOut = nullptr;
    ShopControls* m_shops = nullptr;
    QCheckBox* m_combine = nullptr;
    // Whether the list options file could be read when the window opened; if not, it is never
    // written.
    bool m_optionsReadable = true;
    QString m_description;
    // The rows of the last preparation as merged, before combining; m_prepared when there is one.
    QVector<ShoppingRow> m_merged;
    bool m_prepared = false;
    ShoppingListMerger m_unmerged;
    // Whether the list's own rows are among the gathered ones yet.
    bool m_listRowsGathered = false;
};

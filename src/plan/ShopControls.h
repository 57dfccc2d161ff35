#pragma once

#include "plan/ShopOrders.h"
#include "plan/ShoppingRow.h"
#include "plan/Staples.h"

#include <QObject>
#include <QVector>

class FileWatch;
class PopUpEntries;
class QComboBox;
class QMenu;
class QPushButton;
class QWidget;
class RowTableView;
class ShoppingListModel;
class ShopsDialog;

// The shop and staples side of the shopping list: the "Shop:" choice, "Remember Order",
// the shops dialog, the staples set apart, and the list as a Markdown checklist for the
// clipboard or a file. With no shop chosen and no staples the list is the merge's, unchanged.
class ShopControls : public QObject
{
    Q_OBJECT

public:
    ShopControls(QWidget* window, RowTableView* list, ShoppingListModel* model);

    // "Shop:", the choice, "Shops..." and "Remember Order", in one row.
    QWidget* shopRow() const { return m_shopRow; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* saveButton() const { return m_save; }
    QComboBox* shopChoice() const { return m_choice; }

    // The merged rows of a new preparation, arranged for the chosen shop and the staples.
    void showMerged(QVector<ShoppingRow> rows);
    // The list was emptied: a change of shop shows nothing.
    void clearMerged() { m_merged.clear(); }
    // The description for titles: with a shop chosen, the shop's name (its start, when very
    // long) follows in brackets.
    QString titleDescription(const QString& description) const;
    QString chosenShop() const;
    // The staples file changed: rows move into or out of the staples, the rest stay put.
    void staplesChanged();
    // The list as shown, as a Markdown checklist under the print's title.
    QString markdown(const QString& description) const;
    ShopsDialog* shopsDialog() const { return m_dialog; }

public Q_SLOTS:
    void Shop_Change();
    void Shops_Action();
    void RememberOrder_Action();
    void CopyList_Action();
    void SaveListAs_Action();

private:
    void loadFiles(bool tell);
    void fillChoice(const QString& shop);
    void choiceMade();
    void arrange();
    void shopsChanged(const QString& previousName, const QString& newName);
    // Another program changed the shops or the staples: the choice and the list follow.
    void ordersFileChanged();
    void staplesFileChanged();

    QWidget* m_window;
    RowTableView* m_list;
    ShoppingListModel* m_model;
    QWidget* m_shopRow = nullptr;
    QComboBox* m_choice = nullptr;
    PopUpEntries* m_choiceEntries = nullptr; // "None", then the shops by name
    QPushButton* m_remember = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    ShopsDialog* m_dialog = nullptr;
    ShopOrders m_orders;
    Staples m_staples;
    bool m_ordersReadable = true;
    bool m_staplesReadable = true;
    FileWatch* m_ordersWatch = nullptr;
    FileWatch* m_staplesWatch = nullptr;
    QVector<ShoppingRow> m_merged; // the rows of the last preparation, in the merge's order
};

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class RowTableModel;
class RowTableView;
class ShopOrders;

// "Shops": the shops whose walking order the shopping list remembers, added, renamed and
// deleted here. Every change is saved at once. Shown window-modal, without a loop of its own.
class ShopsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShopsDialog(QWidget* parent);

    // Reads the shops afresh and shows the dialog with the given shop selected.
    void showForShop(const QString& shop);

    RowTableView* ShopNames() const { return m_list; }
    QLineEdit* ShopName() const { return m_name; }

Q_SIGNALS:
    // After a saved change; a deleted shop has an empty new name, an added one no previous name.
    void shopsChanged(const QString& previousName, const QString& newName);

public Q_SLOTS:
    void AddShop_Action();
    void RenameShop_Action();
    void DeleteShop_Action();
    void ShopNames_Click();

private:
    // The trimmed name typed, or an empty text after telling the user why it cannot be used.
    QString typedName(const ShopOrders& orders, const QString& renaming);
    bool loadInto(ShopOrders& orders);
    bool saveAndShow(const ShopOrders& orders, const QString& select);
    QString selectedShop() const;

    RowTableModel* m_model = nullptr;
    RowTableView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
};

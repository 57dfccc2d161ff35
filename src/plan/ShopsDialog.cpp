/*
 * Every action reads the shops file afresh, changes it, saves it and rebuilds the list through
 * showForShop, so the dialog holds no shops between actions. A read or write failure is shown in a
 * message box and leaves the list as it was. Only after a saved change does shopsChanged tell the
 * rest of the program the old and new names.
 */
#include "plan/ShopsDialog.h"

#include "plan/ShopOrders.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "storage/TextOrder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ShopsDialog::ShopsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShopsDialog"));
    setWindowTitle(QStringLiteral("Shops"));
    // Window-modal but opened with show(), so callers are not blocked while it is up.
    setWindowModality(Qt::WindowModal);

    auto* layout = new QGridLayout(this);
    m_model = new RowTableModel(1, this);
    m_list = new RowTableView(this);
    m_list->setObjectName(QStringLiteral("ShopNames"));
    m_list->setRowModel(m_model);
    m_list->setColumnPercents({ 100 });
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("ShopName"));
    m_name->setMaxLength(100);
    auto* add = PushButtons::make(this, QStringLiteral("AddShop"), QStringLiteral("Add"));
    auto* rename = PushButtons::make(this, QStringLiteral("RenameShop"), QStringLiteral("Rename"));
    auto* remove = PushButtons::make(this, QStringLiteral("DeleteShop"), QStringLiteral("Delete"));
    auto* close = PushButtons::make(this, QStringLiteral("CloseShops"), QStringLiteral("Close"));

    layout->addWidget(new QLabel(QStringLiteral("Shops"), this), 0, 0, 1, 3);
    layout->addWidget(m_list, 1, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), this), 2, 0);
    layout->addWidget(m_name, 2, 1, 1, 2);
    layout->addWidget(add, 3, 0);
    layout->addWidget(rename, 3, 1);
    layout->addWidget(remove, 3, 2);
    layout->addWidget(close, 4, 2);
    setFixedSize(320, 300);

    connect(add, &QPushButton::clicked, this, &ShopsDialog::AddShop_Action);
    connect(rename, &QPushButton::clicked, this, &ShopsDialog::RenameShop_Action);
    connect(remove, &QPushButton::clicked, this, &ShopsDialog::DeleteShop_Action);
    // Close only hides the dialog, so the same object serves the next showForShop.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_list, &QAbstractItemView::pressed, this, &ShopsDialog::ShopNames_Click);
}

bool ShopsDialog::loadInto(ShopOrders& orders)
{
    // Any read status other than Ok counts as a failure.
    if (orders.load() == TaggedLinesFile::ReadStatus::Ok)
        return true;
    Platform::messageBoxes().message(ShopOrders::file().unreadableMessage());
    return false;
}

void ShopsDialog::showForShop(const QString& shop)
{
    ShopOrders orders;
    if (!loadInto(orders))
        return;
    QStringList names = orders.shopNames();
    TextOrder::sortAscending(names);
    QVector<QStringList> rows;
    int selected = -1;
    for (const QString& name : std::as_const(names)) {
        // The match ignores letter case, so a shop given in another case is still selected; with
        // no match `selected` stays -1 and the name field is emptied.
        if (TextOrder::equal(name, shop))
            selected = static_cast<int>(rows.size());
        rows.append({ name });
    }
    m_model->setRows(std::move(rows));
    m_list->selectOnly(selected);
    // The field takes the name as stored, not as passed in.
    m_name->setText(selected >= 0 ? names.at(selected) : QString());
    show();
}

QString ShopsDialog::selectedShop() const
{
    const int row = m_list->selectedRow();
    // An empty text stands for no selection in every action.
    return row < 0 ? QString() : m_model->cell(row, 0);
}

QString ShopsDialog::typedName(const ShopOrders& orders, const QString& renaming)
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("Please enter the name of a shop."));
        return QString();
    }
    // A rename that only changes letter case passes, because the name equals the shop being
    // renamed; e.g. "corner shop" to "Corner Shop".
    if (orders.contains(name) && !TextOrder::equal(name, renaming)) {
        Platform::messageBoxes().message(QStringLiteral("There is already a shop named \"%1\".").arg(name));
        return QString();
    }
    return name;
}

bool ShopsDialog::saveAndShow(const ShopOrders& orders, const QString& select)
{
    const SaveResult result = orders.save();
    if (!result.ok) {
        // Nothing is shown afresh on failure, so the list keeps what it showed before.
        Platform::messageBoxes().message(AtomicSave::failureMessage(ShopOrders::file().filePath(), result));
        return false;
    }
    // The list is rebuilt from the file just saved, with the given shop selected.
    showForShop(select);
    return true;
}

void ShopsDialog::AddShop_Action()
{
    ShopOrders orders;
    if (!loadInto(orders))
        return;
    const QString name = typedName(orders, QString());
    // When addShop refuses the name, nothing is saved and nothing is said.
    if (name.isEmpty() || !orders.addShop(name))
        return;
    // The signal goes out only once the file has been saved.
    if (saveAndShow(orders, name))
        Q_EMIT shopsChanged(QString(), name);
}

void ShopsDialog::RenameShop_Action()
{
    const QString shop = selectedShop();
    if (shop.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("You must first select a shop."));
        return;
    }
    ShopOrders orders;
    if (!loadInto(orders))
        return;
    const QString name = typedName(orders, shop);
    if (name.isEmpty() || !orders.renameShop(shop, name))
        return;
    if (saveAndShow(orders, name))
        Q_EMIT shopsChanged(shop, name);
}

void ShopsDialog::DeleteShop_Action()
{
    const QString shop = selectedShop();
    if (shop.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("You must first select a shop."));
        return;
    }
    // The user confirms before the file is read, so a refusal costs no file access.
    if (!Platform::messageBoxes().confirm(
            QStringLiteral("Click on OK to delete the shop \"%1\" and the order remembered for it.")
                .arg(shop)))
        return;
    ShopOrders orders;
    if (!loadInto(orders) || !orders.removeShop(shop))
        return;
    // No shop is selected after a deletion.
    if (saveAndShow(orders, QString()))
        Q_EMIT shopsChanged(shop, QString());
}

void ShopsDialog::ShopNames_Click()
{
    // The name of the pressed shop goes into the field, ready to be renamed.
    m_name->setText(selectedShop());
}

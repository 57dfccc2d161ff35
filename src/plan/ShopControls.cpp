/*
 * Builds the "Shop:" row and the Copy and Save buttons, loads the shop orders and staples files,
 * and watches both for changes made elsewhere. A new preparation comes in through showMerged,
 * which keeps the merged rows, reloads the files, refills the choice and calls arrange; arrange
 * hands the rows, the chosen shop's order and the staple keys to ShoppingArrangement and gives the
 * resulting cells and caption rows to the model. A change of shop rebuilds the list from the kept
 * rows. A change of staples and "Remember Order" instead read the rows back from the model, so
 * they work on the order as shown. The chosen shop is also kept in one process-wide session
 * choice.
 */
#include "plan/ShopControls.h"

#include "plan/ListPrinter.h"
#include "plan/ShoppingArrangement.h"
#include "plan/ShoppingListModel.h"
#include "plan/ShopsDialog.h"
#include "platform/Platform.h"
#include "platform/PopUpEntries.h"
#include "platform/PushButtons.h"
#include "platform/RowTableView.h"
#include "platform/ShownText.h"
#include "shell/Module1.h"
#include "storage/DataFolder.h"
#include "storage/FileWatch.h"
#include "storage/TextOrder.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The shop chosen last in this session, for the data folder it belongs to: a list prepared
// again comes out for the same shop.
struct SessionChoice
{
    // The data folder the choice was made in; the constructor uses the shop only when this matches
    // the current folder.
    QString folder;
    QString shop;
};

// A function-local static: one choice for the whole process, created on first use and shared by
// every ShopControls.
SessionChoice& sessionChoice()
{
    static SessionChoice choice;
    return choice;
}

// Keys are folded by TextOrder, so lookups ignore letter case; names that fold alike give one key.
QSet<QString> foldedKeys(const QStringList& names)
{
    QSet<QString> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.insert(TextOrder::foldedKey(name));
    return keys;
}

} // namespace

ShopControls::ShopControls(QWidget* window, RowTableView* list, ShoppingListModel* model)
    : QObject(window)
    , m_window(window)
    , m_list(list)
    , m_model(model)
{
    // The window places this widget through shopRow(); its layout has no margins, so it lines up
    // with the window's other widgets.
    m_shopRow = new QWidget(window);
    auto* row = new QHBoxLayout(m_shopRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Shop:"), m_shopRow);
    label->setObjectName(QStringLiteral("ShopLabel"));
    m_choice = new QComboBox(m_shopRow);
    m_choice->setObjectName(QStringLiteral("Shop"));
    // The entries model holds each shop's whole name, and chosenShop reads the name from it rather
    // than from the pop-up's text.
    m_choiceEntries = new PopUpEntries(m_choice);
    m_choice->setModel(m_choiceEntries);
    m_choice->setMinimumContentsLength(14);
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(m_choice);
    auto* shops = PushButtons::make(m_shopRow, QStringLiteral("Shops"), QStringLiteral("Shops..."));
    m_remember
        = PushButtons::make(m_shopRow, QStringLiteral("RememberOrder"), QStringLiteral("Remember Order"));
    row->addWidget(label);
    row->addWidget(m_choice, 1);
    row->addWidget(shops);
    row->addWidget(m_remember);

    // These buttons are children of the window, not of the shop row, so the window lays them out
    // apart from it.
    m_copy = PushButtons::make(window, QStringLiteral("CopyList"), QStringLiteral("Copy List"));
    m_save = PushButtons::make(window, QStringLiteral("SaveListAs"), QStringLiteral("Save List As..."));

    // Only this first load reports an unreadable file; later reloads through showMerged are
    // silent.
    loadFiles(true);
    const SessionChoice& session = sessionChoice();
    // A shop chosen in another data folder is not restored, and the choice starts at "None".
    fillChoice(session.folder == DataFolder::path() ? session.shop : QString());

    // Connected after the first fill. fillChoice also blocks signals, so filling never calls
    // Shop_Change.
    connect(m_choice, &QComboBox::currentIndexChanged, this, &ShopControls::Shop_Change);
    connect(shops, &QPushButton::clicked, this, &ShopControls::Shops_Action);
    connect(m_remember, &QPushButton::clicked, this, &ShopControls::RememberOrder_Action);
    connect(m_copy, &QPushButton::clicked, this, &ShopControls::CopyList_Action);
    connect(m_save, &QPushButton::clicked, this, &ShopControls::SaveListAs_Action);

    m_ordersWatch = new FileWatch(this);
    m_staplesWatch = new FileWatch(this);
    connect(m_ordersWatch, &FileWatch::changed, this, &ShopControls::ordersFileChanged);
    connect(m_staplesWatch, &FileWatch::changed, this, &ShopControls::staplesFileChanged);
    m_ordersWatch->watch(ShopOrders::file().filePath());
    m_staplesWatch->watch(Staples::file().filePath());
}

namespace {

// The file holds what the program read or wrote last: not another program's change.
bool holdsContent(const TaggedLinesFile& file, const TaggedLinesFile::Content& held)
{
    // A file that cannot be read counts as unchanged, so a failed read leaves the choice and the
    // list as they are.
    TaggedLinesFile::Content now;
    if (file.read(now) != TaggedLinesFile::ReadStatus::Ok)
        return true;
    // A match with the bytes last read, or with what saving the held content would write, means
    // the change is the program's own.
    return now.fileBytes == held.fileBytes || now.fileBytes == file.serialise(held);
}

} // namespace

void ShopControls::ordersFileChanged()
{
    if (holdsContent(ShopOrders::file(), m_orders.content()))
        return;
    // The shop is kept by name across the reload. If it is gone, fillChoice falls back to "None".
    const QString shop = chosenShop();
    m_ordersReadable = m_orders.load() == TaggedLinesFile::ReadStatus::Ok;
    fillChoice(shop);
    // The list is rearranged only when the choice itself changed; an empty m_merged means a
    // cleared list, which is left alone.
    if (chosenShop() != shop && !m_merged.isEmpty())
        arrange();
}

void ShopControls::staplesFileChanged()
{
    if (!holdsContent(Staples::file(), m_staples.content()))
        staplesChanged();
}

// tell: whether each unreadable file gets a message. The read status is kept either way and guards
// the shops dialog.
void ShopControls::loadFiles(bool tell)
{
    m_ordersReadable = m_orders.load() == TaggedLinesFile::ReadStatus::Ok;
    m_staplesReadable = m_staples.load() == TaggedLinesFile::ReadStatus::Ok;
    if (!tell)
        return;
    if (!m_ordersReadable)
        Platform::messageBoxes().message(ShopOrders::file().unreadableMessage());
    if (!m_staplesReadable)
        Platform::messageBoxes().message(Staples::file().unreadableMessage());
}

void ShopControls::fillChoice(const QString& shop)
{
    QStringList names = m_orders.shopNames();
    // Sorted by TextOrder rather than in file order. "None" takes index 0, so names[i] sits at
    // index i + 1.
    TextOrder::sortAscending(names);
    // Without the blocker, setStringList and setCurrentIndex would call Shop_Change; choiceMade
    // runs directly instead, and each caller arranges when needed.
    const QSignalBlocker blocker(m_choice);
    m_choiceEntries->setStringList(QStringList { QStringLiteral("None") } + names);
    int index = 0;
    // There is no break, so among names equal to the shop the last wins. No match leaves index 0,
    // "None".
    for (int i = 0; i < names.size(); ++i) {
        if (TextOrder::equal(names.at(i), shop))
            index = i + 1;
    }
    m_choice->setCurrentIndex(index);
    choiceMade();
}

void ShopControls::choiceMade()
{
    m_remember->setEnabled(m_choice->currentIndex() > 0);
    // Every change of choice is written to the session, so a list prepared again starts with the
    // same shop.
    sessionChoice() = { DataFolder::path(), chosenShop() };
}

// Empty for "None"; callers treat an empty result as "no shop".
QString ShopControls::chosenShop() const
{
    // The whole name: the pop-up shows only the start of a very long one.
    return m_choice->currentIndex() > 0 ? m_choiceEntries->entry(m_choice->currentIndex()) : QString();
}

QString ShopControls::titleDescription(const QString& description) const
{
    // The bounded form is what titles, the Markdown heading and the suggested file name carry; the
    // whole name stays in chosenShop.
    const QString shop = ShownText::bounded(chosenShop());
    // Example: "Dinner" with the shop "Market" gives "Dinner (Market)".
    return shop.isEmpty() ? description : description + QStringLiteral(" (") + shop + QLatin1Char(')');
}

void ShopControls::showMerged(QVector<ShoppingRow> rows)
{
    // Kept in merge order, so a later change of shop rearranges from the merge and not from the
    // order as dragged.
    m_merged = std::move(rows);
    // The files may have changed since the window opened (the staples, from the ingredients).
    loadFiles(false);
    // If the reloaded orders lack the chosen shop, the choice falls back to "None".
    fillChoice(chosenShop());
    arrange();
}

void ShopControls::arrange()
{
    const QString shop = chosenShop();
    const QStringList order = m_orders.order(shop);
    QSet<int> headings;
    // m_merged is passed by value and copied, so it stays intact for the next arrange.
    QVector<QStringList> cells = ShoppingArrangement::shownCells(
        m_merged, shop.isEmpty() ? nullptr : &order, m_staples.keys(), headings);
    m_model->setRowsWithHeadings(std::move(cells), headings);
}

void ShopControls::staplesChanged()
{
    m_staplesReadable = m_staples.load() == TaggedLinesFile::ReadStatus::Ok;
    // The rows are read back from the model, so rows the user dragged keep their places; only
    // staples move in or out.
    ShoppingArrangement::Parts parts
        = ShoppingArrangement::fromCells(m_model->rows(), m_model->headingRows());
    const QString shop = chosenShop();
    // Shop keys decide where a released staple goes: to the shop's ordered rows if the shop knows
    // it, otherwise to the new-to-shop rows.
    const QSet<QString> shopKeys = foldedKeys(m_orders.order(shop));
    ShoppingArrangement::restaple(parts, m_staples.keys(), shop.isEmpty() ? nullptr : &shopKeys);
    QSet<int> headings;
    QVector<QStringList> cells = ShoppingArrangement::toCells(parts, !shop.isEmpty(), headings);
    m_model->setRowsWithHeadings(std::move(cells), headings);
}

void ShopControls::Shop_Change()
{
    choiceMade();
    // A deliberate change of shop rebuilds the list from m_merged, so any dragged order is
    // dropped.
    arrange();
}

void ShopControls::Shops_Action()
{
    // With an unreadable orders file the dialog is not opened, only the message is shown.
    if (!m_ordersReadable) {
        Platform::messageBoxes().message(ShopOrders::file().unreadableMessage());
        return;
    }
    // Created once, parented to the window, and reused on each click.
    if (!m_dialog) {
        m_dialog = new ShopsDialog(m_window);
        connect(m_dialog, &ShopsDialog::shopsChanged, this, &ShopControls::shopsChanged);
    }
    m_dialog->showForShop(chosenShop());
}

void ShopControls::shopsChanged(const QString& previousName, const QString& newName)
{
    const QString shop = chosenShop();
    m_orders.load();
    // A renamed shop stays chosen under its new name; a deleted one leaves no shop chosen.
    fillChoice(!shop.isEmpty() && TextOrder::equal(shop, previousName) ? newName : shop);
    // A rename keeps the shop chosen under its new name, so the list only rearranges when the
    // choice really moved, such as after a delete.
    if (chosenShop() != shop)
        arrange();
}

void ShopControls::RememberOrder_Action()
{
    const QString shop = chosenShop();
    if (shop.isEmpty())
        return;
    // Read fresh from the file, so changes on disk since the last load are kept. m_orders changes
    // only after a successful save.
    ShopOrders orders;
    if (orders.load() != TaggedLinesFile::ReadStatus::Ok) {
        Platform::messageBoxes().message(ShopOrders::file().unreadableMessage());
        return;
    }
    const ShoppingArrangement::Parts parts
        = ShoppingArrangement::fromCells(m_model->rows(), m_model->headingRows());
    QStringList shown;
    // Staples are not passed in. rememberedOrder then keeps their old places, after the shown name
    // they followed.
    for (const QVector<ShoppingRow>* part : { &parts.ordered, &parts.newToShop }) {
        for (const ShoppingRow& row : *part)
            shown.append(row.name);
    }
    orders.remember(shop, shown);
    const SaveResult result = orders.save();
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(ShopOrders::file().filePath(), result));
        return;
    }
    // With m_orders holding what was just written, holdsContent finds the watcher's report matches
    // and skips the reload.
    m_orders = orders;
    // Everything shown is known to the shop now: the divider goes, the shown order stays.
    if (!m_merged.isEmpty())
        arrange();
}

QString ShopControls::markdown(const QString& description) const
{
    // The heading is the print layout's title. The rows and captions come from the model as shown.
    return ShoppingArrangement::markdown(ListPrinter::shoppingListLayout(titleDescription(description)).title,
        m_model->rows(), m_model->headingRows());
}

void ShopControls::CopyList_Action()
{
    QGuiApplication::clipboard()->setText(markdown(Module1::ActDescription));
}

void ShopControls::SaveListAs_Action()
{
    const QString description = titleDescription(Module1::ActDescription);
    // Example: "Shopping List for Dinner (Market).md". A name that isDataFolder::isSafeFileStem
    // rejects becomes "Shopping List.md".
    QString fileName = QStringLiteral("Shopping List for ") + description + QStringLiteral(".md");
    if (!DataFolder::isSafeFileStem(fileName))
        fileName = QStringLiteral("Shopping List.md");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = Platform::fileDialogs().saveFileName(m_window, QStringLiteral("Save List As"),
        QDir(folder).filePath(fileName), QStringLiteral("Markdown (*.md);;Text (*.txt);;All Files (*)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Writes the same Markdown as Copy List, as UTF-8. A failure is reported with the chosen path.
    const SaveResult result = AtomicSave::writeBytes(path, markdown(Module1::ActDescription).toUtf8());
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(path, result));
}

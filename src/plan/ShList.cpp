/*
 * Shows the merged shopping list for the plan. The plan adds rows through unmergedRows(), which
 * first gathers the rows already shown so old and new rows merge together. showUnmergedRowsMerged
 * then keeps the merged result in m_merged. showMerged hands either that result or its
 * unit-combined form to ShopControls, which fills the shared model. Rows combined from several
 * units get notes keyed by name and unit. The eventFilter shows these notes as tooltips. The
 * Combine Units tick is stored in the ListOptions file, which is read again before every save.
 * clearRows resets every piece of this state together.
 */
#include "plan/ShList.h"

#include "plan/ColumnHeading.h"
#include "plan/CombinedUnits.h"
#include "plan/ListOptions.h"
#include "plan/ListPrinter.h"
#include "plan/ShopControls.h"
#include "plan/ShoppingListModel.h"
#include "plan/StapleMenu.h"
#include "platform/AccessibleNames.h"
#include "platform/Platform.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

ShList::ShList()
{
    setObjectName(QStringLiteral("ShList"));
    setWindowTitle(QStringLiteral("Shopping List"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* titleRow = new QHBoxLayout;
    // The caption's own trailing space is the gap between the two parts.
    titleRow->setSpacing(0);
    // Its trailing space is the only gap before the description, because the row's spacing is
    // zero.
    auto* titleStart = new QLabel(QStringLiteral("Shopping List for "), central);
    titleStart->setObjectName(QStringLiteral("StaticText4"));
    m_title = new QLabel(central);
    m_title->setObjectName(QStringLiteral("ShListTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // A long description goes on over more lines instead of running off the window.
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* label : { titleStart, m_title }) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    titleRow->addWidget(titleStart, 0, Qt::AlignTop);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    // Hidden until setLeftOut gives it text.
    m_leftOut = new QLabel(central);
    m_leftOut->setObjectName(QStringLiteral("LeftOut"));
    m_leftOut->setTextFormat(Qt::PlainText);
    m_leftOut->setWordWrap(true);
    m_leftOut->hide();
    layout->addWidget(m_leftOut);

    m_model = new ShoppingListModel(this);
    m_list = new RowTableView(central);
    m_list->setObjectName(QStringLiteral("ShoppingList"));
    m_list->setRowModel(m_model);
    m_list->setColumnPercents({ 65, 15, 20 });
    m_list->setWholeColumns({ 1 });
    m_list->setAccessibleName(QStringLiteral("Shopping List"));
    m_list->setShowGrid(true);
    m_list->setRowsMovable(true);
    StapleMenu::install(m_list);
    // The shop controls share the view and the model; they put the rows into the model and give
    // the copy and save buttons.
    m_shops = new ShopControls(this, m_list, m_model);
    layout->addWidget(m_shops->shopRow());

    auto* heading = new ColumnHeading(
        m_list, { QStringLiteral("Ingredient"), QStringLiteral("Portion"), QStringLiteral("Unit") }, central);
    heading->setObjectName(QStringLiteral("StaticText5"));
    layout->addWidget(heading);
    layout->addWidget(m_list);

    auto* print = new QPushButton(QStringLiteral("Print Shopping List"), central);
    print->setObjectName(QStringLiteral("Print"));
    print->setAutoDefault(false);
    m_combine = new QCheckBox(QStringLiteral("Combine Units"), central);
    m_combine->setObjectName(QStringLiteral("CombineUnits"));
    // Like the shop controls, the window tells of a file it cannot read as it opens; the tick
    // is then off.
    ListOptions options;
    // This result decides, for the window's life, whether the tick is saved; rememberCombine can
    // only turn it off.
    m_optionsReadable = options.load() == TaggedLinesFile::ReadStatus::Ok;
    if (!m_optionsReadable)
        Platform::messageBoxes().message(ListOptions::file().unreadableMessage());
    m_combine->setChecked(m_optionsReadable && options.combineUnits());
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_combine);
    buttonRow->addWidget(m_shops->copyButton());
    buttonRow->addWidget(m_shops->saveButton());
    buttonRow->addStretch(1);
    buttonRow->addWidget(print);
    layout->addLayout(buttonRow);
    setCentralWidget(central);
    setFixedSize(480, 560);

    connect(print, &QPushButton::clicked, this, &ShList::Print_Action);
    connect(m_combine, &QCheckBox::toggled, this, &ShList::CombineUnits_Toggle);
    // Before the list's own tooltips, which show only a cell cut short.
    m_list->viewport()->installEventFilter(this);
    // The shop named in the title follows the choice. The shops dialog renames or deletes the
    // chosen shop with the choice's signals blocked, but the list is arranged anew after it.
    connect(m_shops->shopChoice(), &QComboBox::currentIndexChanged, this, &ShList::showTitle);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ShList::showTitle);
    // The portion and unit columns are centred; the ingredient column keeps its default alignment.
    ShoppingList_Open();
}

void ShList::ShoppingList_Open()
{
    m_model->setColumnAlignment(1, Qt::AlignCenter);
    m_model->setColumnAlignment(2, Qt::AlignCenter);
}

// Takes the rows by value and moves their strings into the cells, so a caller passing an rvalue
// copies nothing. Neither the merger nor m_prepared is touched.
void ShList::setShoppingRows(QVector<ShoppingRow> rows)
{
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (ShoppingRow& row : rows)
        cells.append({ std::move(row.name), std::move(row.quantity), std::move(row.unit) });
    m_model->setRows(std::move(cells));
}

void ShList::clearRows()
{
    // Everything goes back to the state before preparing. With m_listRowsGathered false, the next
    // unmergedRows() gathers from the now empty model.
    m_merged.clear();
    m_prepared = false;
    m_model->setNotes({});
    m_model->clear();
    m_unmerged.clear();
    m_listRowsGathered = false;
    m_shops->clearMerged();
}

ShoppingListMerger& ShList::unmergedRows()
{
    // Only the first call after a clear or a merge copies the shown rows into the merger. Later
    // calls return it without adding them twice. For example, 2 shown rows plus 5 appended from
    // the plan give the merger 7.
    if (!m_listRowsGathered) {
        for (const QStringList& cells : m_model->rows())
            m_unmerged.add({ cells.at(0), cells.at(1), cells.at(2) });
        m_listRowsGathered = true;
    }
    return m_unmerged;
}

void ShList::showUnmergedRowsMerged()
{
    m_merged = unmergedRows().takeMerged();
    // The next gathering then starts from the rows this merge shows, so preparing again adds to
    // the current list.
    m_listRowsGathered = false;
    // From now on, toggling Combine Units shows the list again.
    m_prepared = true;
    showMerged();
}

void ShList::showMerged()
{
    if (!m_combine->isChecked()) {
        m_model->setNotes({});
        m_shops->showMerged(m_merged);
        return;
    }
    // combined.rows and combined.notes run in parallel: notes.at(row) belongs to rows.at(row), and
    // an empty note means the row was not combined.
    CombinedUnits::Result combined = CombinedUnits::combine(m_merged);
    QHash<QString, QString> notes;
    for (qsizetype row = 0; row < combined.rows.size(); ++row) {
        if (!combined.notes.at(row).isEmpty()) {
            const ShoppingRow& shown = combined.rows.at(row);
            // The key is the name and unit, not the row number, so a note still finds its row
            // after the shop controls arrange or the user moves the rows.
            notes.insert(ShoppingListModel::noteKey(shown.name, shown.unit), combined.notes.at(row));
        }
    }
    m_model->setNotes(std::move(notes));
    // m_merged keeps the uncombined rows, so unticking shows them as they were merged.
    m_shops->showMerged(std::move(combined.rows));
}

void ShList::CombineUnits_Toggle(bool on)
{
    rememberCombine(on);
    // Before preparing there is nothing to show again; the choice is only remembered.
    if (m_prepared)
        showMerged();
}

void ShList::rememberCombine(bool on)
{
    // An unreadable file was told of when the window opened; the tick then holds for this window.
    if (!m_optionsReadable)
        return;
    // Read again, so lines another Vorello added since are not lost.
    ListOptions options;
    if (options.load() != TaggedLinesFile::ReadStatus::Ok) {
        // After a failed read nothing more is saved from this window, and the message is shown
        // once.
        m_optionsReadable = false;
        Platform::messageBoxes().message(ListOptions::file().unreadableMessage());
        return;
    }
    options.setCombineUnits(on);
    const SaveResult result = options.save();
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(ListOptions::file().filePath(), result));
}

bool ShList::eventFilter(QObject* watched, QEvent* event)
{
    // Only tooltips over the list's cells are handled here; every other event goes on to the
    // default handling.
    if (watched == m_list->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_list->indexAt(help->pos());
        const QString note = m_model->note(index.row());
        if (!note.isEmpty()) {
            // A cell cut short still shows whole, above the note.
            const QString text
                = m_list->isCutShort(index) ? index.data().toString() + QLatin1Char('\n') + note : note;
            QToolTip::showText(help->globalPos(), text, m_list->viewport(), m_list->visualRect(index));
            // Returning true keeps the list's own tooltip from replacing this one.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ShList::setTitle(const QString& description)
{
    // The description is stored so that showTitle can build the title again when the shop choice
    // changes or the model is reset.
    m_description = description;
    showTitle();
}

void ShList::setLeftOut(const QString& text)
{
    m_leftOut->setText(text);
    m_leftOut->setAccessibleName(text);
    // Empty text hides the line, and so does clearing it.
    m_leftOut->setVisible(!text.isEmpty());
}

void ShList::showTitle()
{
    // ShopControls builds the text from the description and the current shop choice.
    m_title->setText(m_shops->titleDescription(m_description));
}

void ShList::Print_Action()
{
    std::unique_ptr<PageSurface> page = Platform::printService().openPrintDialog();
    // No page means the print dialog was cancelled, and nothing is printed.
    if (!page)
        return;
    const std::unique_ptr<PrintProgress> progress = Platform::printService().openProgress();
    // The title is built from Module1::ActDescription, not from m_description. The rows include
    // their notes.
    ListPrinter::print(*page,
        ListPrinter::shoppingListLayout(m_shops->titleDescription(Module1::ActDescription)),
        m_model->rowsWithNotes(), progress.get());
}

void ShList::staplesChanged()
{
    // Only the shop controls act on a change of staples.
    m_shops->staplesChanged();
}

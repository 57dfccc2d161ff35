/*
 * Switches the list between the catalogue and a FoundRowsModel, mapping the selection through
 * sourceRow and viewRow so it outlasts each switch and each refilter. refilter either asks the
 * CatalogueIndex (mode 0) or emits rowsWanted for other modes. Every catalogue change marks the
 * index's rows stale, and index() rebuilds them just before use. The files are read on a worker
 * thread from a copy of the index. The result replaces m_index when it arrives, and a read
 * requested while one is running is started again afterwards.
 */
#include "catalogue/CatalogueFind.h"

#include "catalogue/CatalogueModel.h"
#include "catalogue/FindBar.h"
#include "platform/RowTableView.h"
#include "storage/DataFolder.h"
#include "storage/FolderWatch.h"
#include "storage/NotesFolder.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <utility>

// Parented to the bar, so it is deleted with it; Escape is bound to the bar's window and is
// enabled only while the find is active.
CatalogueFind::CatalogueFind(CatalogueModel* catalogue, RowTableView* list, FindBar* bar)
    : QObject(bar)
    , m_catalogue(catalogue)
    , m_list(list)
    , m_bar(bar)
    , m_found(new FoundRowsModel(this))
    , m_folders(new FolderWatch(this))
    , m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), bar->window()))
{
    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &CatalogueFind::end);
    connect(m_bar, &FindBar::closeRequested, this, &CatalogueFind::end);
    connect(m_bar, &FindBar::textChanged, this, &CatalogueFind::refilter);
    connect(m_bar, &FindBar::modeChanged, this, &CatalogueFind::refilter);
    connect(m_folders, &FolderWatch::changed, this, &CatalogueFind::readFiles);
    connect(&m_reading, &QFutureWatcher<CatalogueIndex>::finished, this, &CatalogueFind::filesRead);

    // The catalogue changes while the list is narrowed: rows taken out go from the list at once
    // (a deletion goes on with the rows still selected); anything else is found again.
    connect(
        m_catalogue, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            m_indexRowsStale = true;
            if (m_active)
                m_found->sourceRowsRemoved(first, last);
        });
    connect(m_catalogue, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) {
            m_indexRowsStale = true;
            if (m_active) {
                // Found rows after the insertion point shift down; the new rows may match, so a
                // refilter is queued.
                m_found->sourceRowsInserted(first, last - first + 1);
                queueRefilter();
            }
        });
    connect(m_catalogue, &QAbstractItemModel::dataChanged, this, [this] {
        m_indexRowsStale = true;
        if (m_active)
            queueRefilter();
    });
    // After resets, moves and layout changes the old row numbers mean nothing, so the found rows
    // are emptied and found again.
    const auto restart = [this] {
        m_indexRowsStale = true;
        if (!m_active)
            return;
        // The old rows are gone: nothing of the selection can be kept.
        m_list->clearSelection();
        m_found->showRows(*m_catalogue, {}, {});
        refilter();
    };
    connect(m_catalogue, &QAbstractItemModel::modelReset, this, restart);
    connect(m_catalogue, &QAbstractItemModel::rowsMoved, this, restart);
    connect(m_catalogue, &QAbstractItemModel::layoutChanged, this, restart);
    // The bar stays hidden until start.
    m_bar->hide();
}

CatalogueFind::~CatalogueFind()
{
    // A running read is waited for before the watcher and the index it would fill are destroyed.
    m_reading.waitForFinished();
}

const CatalogueIndex& CatalogueFind::index()
{
    if (m_indexRowsStale) {
        // Rows are rebuilt only when some change has marked them stale; column 0 supplies the text
        // of each row.
        m_index.setRows(m_catalogue->columnTexts(0));
        m_indexRowsStale = false;
    }
    return m_index;
}

void CatalogueFind::start()
{
    // A second start only puts the focus back and selects the query text.
    if (m_active) {
        m_bar->field()->setFocus();
        m_bar->field()->selectAll();
        return;
    }
    // Captured before the model swap; while inactive, view rows are catalogue rows.
    const QList<int> selected = m_list->selectedRows();
    const int current = m_list->currentIndex().row();
    m_active = true;
    m_list->setRowModel(m_found);
    m_list->setRowsMovable(false);
    m_escape->setEnabled(true);
    m_bar->show();
    m_bar->field()->setFocus();
    m_bar->field()->selectAll();
    m_found->showRows(*m_catalogue, {}, {});
    refilter();
    selectSourceRows(selected, current);
    // The files are read the first time, and those changed since then every further time.
    m_folders->watch({ DataFolder::path(), NotesFolder::path() });
    readFiles();
}

void CatalogueFind::end()
{
    if (!m_active)
        return;
    // Captured in catalogue terms while the found model still maps the rows.
    const QList<int> selected = selectedSourceRows();
    const int current = sourceRow(m_list->currentIndex().row());
    m_active = false;
    m_escape->setEnabled(false);
    // Nothing is read while the bar is closed; opening it again reads what changed meanwhile.
    m_folders->watch({});
    m_list->setRowModel(m_catalogue);
    m_list->setRowsMovable(true);
    m_found->showRows(*m_catalogue, {}, {});
    m_bar->hide();
    selectSourceRows(selected, current);
    m_list->setFocus();
}

int CatalogueFind::sourceRow(int viewRow) const
{
    if (!m_active)
        return viewRow;
    return m_found->sourceRow(viewRow);
}

int CatalogueFind::viewRow(int sourceRow) const
{
    if (!m_active)
        return sourceRow;
    return m_found->rowOf(sourceRow);
}

QList<int> CatalogueFind::selectedSourceRows() const
{
    QList<int> rows;
    for (const int row : m_list->selectedRows()) {
        const int source = sourceRow(row);
        // View rows with no catalogue row (-1) are dropped.
        if (source >= 0)
            rows.append(source);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Catalogue rows not shown are skipped. Runs of consecutive view rows become one full-width range,
// so view rows 2, 3, 4 and 7 give two ranges: 2–4 and 7. If the current row is hidden, the first
// shown row becomes current instead.
void CatalogueFind::selectSourceRows(const QList<int>& rows, int current)
{
    QItemSelectionModel* selection = m_list->selectionModel();
    if (!selection)
        return;
    QItemSelection ranges;
    QList<int> shown;
    for (const int row : rows) {
        const int view = viewRow(row);
        if (view >= 0)
            shown.append(view);
    }
    std::sort(shown.begin(), shown.end());
    const QAbstractItemModel* model = m_list->model();
    const int lastColumn = model->columnCount() - 1;
    for (qsizetype i = 0; i < shown.size();) {
        qsizetype end = i + 1;
        while (end < shown.size() && shown.at(end) == shown.at(end - 1) + 1)
            ++end;
        ranges.select(model->index(shown.at(i), 0), model->index(shown.at(end - 1), lastColumn));
        i = end;
    }
    selection->select(ranges, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    int currentView = viewRow(current);
    if (currentView < 0 && !shown.isEmpty())
        currentView = shown.first();
    if (currentView >= 0) {
        const QModelIndex index = model->index(currentView, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_list->scrollTo(index);
    }
}

void CatalogueFind::refilter()
{
    if (!m_active)
        return;
    m_refilterQueued = false;
    const QList<int> selected = selectedSourceRows();
    const int current = sourceRow(m_list->currentIndex().row());
    // Mode 0 searches words in the index; every other mode must answer rowsWanted by calling
    // showRows.
    if (m_bar->mode() == 0)
        findWords();
    else
        Q_EMIT rowsWanted(m_bar->mode());
    // The model's rows have changed, so the old selection is put back in terms of the new rows.
    selectSourceRows(selected, current);
}

void CatalogueFind::queueRefilter()
{
    // Many rows come in one by one (an import): they are found once, when all are in.
    if (m_refilterQueued)
        return;
    m_refilterQueued = true;
    // The zero-delay timer runs after the pending events. A direct refilter in the meantime clears
    // the flag, and then this call does nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_refilterQueued)
            refilter();
    });
}

void CatalogueFind::findWords()
{
    const QString query = m_bar->field()->text();
    const CatalogueIndex::Found found = index().find(query);
    // The reason function holds its own copy of the query and asks the index, through index(), for
    // each row's reasons.
    showRows(found.rows, found.items, [this, query](int row) { return index().reasons(row, query); });
}

void CatalogueFind::showRows(const QVector<int>& sourceRows, int items, FoundRowsModel::Reason reason)
{
    m_found->showRows(*m_catalogue, sourceRows, std::move(reason));
    // The count shows the menu items found against all menu items.
    m_bar->setCount(items, index().itemCount());
}

void CatalogueFind::readFiles()
{
    // This stays pending until a read finishes without another being asked for.
    m_readPending = true;
    // Only one read runs at a time; a request during a run is remembered and started once the run
    // ends.
    if (m_reading.isRunning()) {
        m_readAgain = true;
        return;
    }
    // The worker gets a copy of the index with its rows up to date, so the interface thread's
    // m_index is never shared with it.
    CatalogueIndex reading = index();
    m_reading.setFuture(QtConcurrent::run([reading]() mutable {
        reading.refresh();
        return reading;
    }));
}

void CatalogueFind::filesRead()
{
    m_index = m_reading.result();
    m_indexRowsStale = true; // the rows may have changed meanwhile
    if (m_active)
        refilter();
    // Clears the flag and tests its old value in one step; a repeated read keeps m_readPending
    // set.
    if (std::exchange(m_readAgain, false))
        readFiles();
    else
        m_readPending = false;
    Q_EMIT indexUpdated();
}

#pragma once

#include "catalogue/CatalogueIndex.h"
#include "catalogue/FoundRowsModel.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>

class CatalogueModel;
class FindBar;
class FolderWatch;
class QShortcut;
class RowTableView;

// Narrowing the catalogue's list through the find bar. While it is on, the list shows a
// FoundRowsModel in place of the catalogue: the rows found, in catalogue order, each standing
// for its row of the whole catalogue, so that every command that works on rows of the catalogue
// goes through sourceRow and viewRow. Dragging rows is off meanwhile. Ending it puts the whole
// catalogue back with the same rows selected.
//
// The menu items' files are read the first time the bar opens, on a worker thread (names and
// categories are found at once, ingredients and notes once read). Those that changed are read
// again when the bar opens again (which also catches a file written over in place) and, while it
// is open, when a file comes, goes or is replaced in the data or notes folder: another program's
// saves and Vorello's own (the editor, new notes, an import) alike.
//
// Other modes of the bar (the "Have" mode) add their controls with FindBar::addMode; while one
// of them is chosen, rowsWanted asks it for its rows, which it gives through showRows.
class CatalogueFind : public QObject
{
    Q_OBJECT

public:
    CatalogueFind(CatalogueModel* catalogue, RowTableView* list, FindBar* bar);
    ~CatalogueFind() override;

    bool isActive() const { return m_active; }
    // Shows the bar (the field takes the focus) and narrows the list to what it finds.
    void start();
    // Hides the bar; the whole list comes back, the rows selected in it still selected.
    void end();

    // The catalogue's row that a row of the list stands for, and back (-1 for none); the same
    // row while the find is off.
    int sourceRow(int viewRow) const;
    int viewRow(int sourceRow) const;

    FindBar* bar() const { return m_bar; }
    // Shows these rows of the catalogue, top to bottom, of which `items` are menu items.
    void showRows(const QVector<int>& sourceRows, int items, FoundRowsModel::Reason reason = {});
    // The list's rows found again for the mode chosen, the selection kept.
    void refilter();

    // The index with the catalogue's rows as they are now.
    const CatalogueIndex& index();
    // Whether no reading of the files is under way or waiting to be taken in.
    bool isIndexCurrent() const { return !m_readPending; }

Q_SIGNALS:
    // A mode other than "Find" is to give the rows it shows (through showRows).
    void rowsWanted(int mode);
    // What the files hold has been taken into the index.
    void indexUpdated();

private:
    void findWords();
    void readFiles();
    void filesRead();
    void queueRefilter();
    QList<int> selectedSourceRows() const;
    void selectSourceRows(const QList<int>& rows, int current);

    CatalogueModel* m_catalogue;
    RowTableView* m_list;
    FindBar* m_bar;
    FoundRowsModel* m_found;
    FolderWatch* m_folders;
    QShortcut* m_escape;
    CatalogueIndex m_index;
    bool m_indexRowsStale = true;
    QFutureWatcher<CatalogueIndex> m_reading;
    bool m_readAgain = false;
    bool m_readPending = false;
    bool m_active = false;
    bool m_refilterQueued = false;
};

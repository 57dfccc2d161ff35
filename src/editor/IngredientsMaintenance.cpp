/*
 * Shows the built-in ingredient names beside the user's additional names, and keeps a sorted
 * vocabulary of both for the menu-item editor. The constructor fills the built-in rows and makes
 * the file watch. buildControls makes the widgets. GetPlist reads the user file into the
 * additional list and starts the watch. Add and Delete change only the list; Close Window rebuilds
 * the vocabulary and saves it through SavePlist. An outside change to the file, reported by the
 * watch, replaces the list only while the list holds no unsaved edit. An unreadable file is never
 * written over.
 */
#include "editor/IngredientsMaintenance.h"

#include "editor/BuiltInIngredients.h"
#include "editor/DefaultButton.h"
#include "editor/ItemRules.h"
#include "editor/MyMenuItem.h"
#include "editor/UserIngredientsFile.h"
#include "platform/AccessibleNames.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "platform/SingleLineValidator.h"
#include "shell/ApplicationPort.h"
#include "shell/MenuBars.h"
#include "shell/WindowRegistry.h"
#include "storage/FileWatch.h"
#include "storage/TextOrder.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {

// One single-column row per name, in the order given.
QVector<QStringList> asRows(const QStringList& names)
{
    QVector<QStringList> rows;
    rows.reserve(names.size());
    for (const QString& name : names)
        rows.append(QStringList { name });
    return rows;
}

} // namespace

IngredientsMaintenance::IngredientsMaintenance()
{
    setObjectName(QStringLiteral("IngredientsMaintenance"));
    setWindowTitle(QStringLiteral("Ingredients Maintenance"));
    // CustomizeWindowHint with only the title hint gives a title bar without window buttons, so
    // the window is left through Close Window, which hides it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 520);

    m_defaultRows = new RowTableModel(1, this);
    m_additionalRows = new RowTableModel(1, this);

    // The built-in names, as the editor holds them.
    QVector<QStringList> builtIn;
    builtIn.reserve(BuiltInIngredients::Count);
    for (const char* name : BuiltInIngredients::Names)
        builtIn.append(QStringList { QLatin1String(name) });
    m_defaultRows->setRows(std::move(builtIn));
    // Until the first rebuildVocabulary, the vocabulary is the built-in names alone, in their
    // built-in order and unsorted.
    m_combined = m_defaultRows->columnTexts(0);

    // The watch is given a path only by GetPlist, after a read that is not Unreadable.
    m_fileWatch = new FileWatch(this);
    connect(m_fileWatch, &FileWatch::changed, this, &IngredientsMaintenance::userFileChanged);
}

IngredientsMaintenance::~IngredientsMaintenance() = default;

// The widget members stay null until this runs, so the slots and keyPressEvent need it to have
// been called first.
void IngredientsMaintenance::buildControls()
{
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);

    m_defaultList = new RowTableView(central);
    m_defaultList->setObjectName(QStringLiteral("DefaultIngredients"));
    m_defaultList->setRowModel(m_defaultRows);
    m_defaultList->setColumnPercents({ 100 });
    m_additionalList = new RowTableView(central);
    m_additionalList->setObjectName(QStringLiteral("AdditionalIngredients"));
    m_additionalList->setRowModel(m_additionalRows);
    m_additionalList->setColumnPercents({ 100 });
    // A right click marks an ingredient as a staple kept at home.
    if (ApplicationPort* application = ApplicationPort::instance()) {
        application->offerStapleMenu(m_defaultList);
        application->offerStapleMenu(m_additionalList);
    }

    m_newIngredient = new QLineEdit(central);
    m_newIngredient->setObjectName(QStringLiteral("NewIngredient"));
    SingleLineValidator::install(m_newIngredient);
    m_add = PushButtons::make(this, QStringLiteral("Add"), QStringLiteral("Add"));
    m_delete = PushButtons::make(this, QStringLiteral("Delete"), QStringLiteral("Delete"));
    m_saveList = PushButtons::make(this, QStringLiteral("SaveList"), QStringLiteral("Close Window"));

    auto* explanation = new QLabel(
        QStringLiteral("The default ingredients above are an attempt to put together a list of common "
                       "ingredients, but you may want to use additional ingredients.\n\n"
                       "Enter an additional ingredient in the field to the right and click the "
                       "\"Add\" button. Click the \"Close Window\" button when done."),
        central);
    explanation->setObjectName(QStringLiteral("StaticText1"));
    explanation->setWordWrap(true);

    auto* defaultHeading = new QLabel(QStringLiteral("Default Ingredients List"), central);
    auto* additionalHeading = new QLabel(QStringLiteral("Additional Ingredients"), central);
    AccessibleNames::labelFor(defaultHeading, m_defaultList);
    AccessibleNames::labelFor(additionalHeading, m_additionalList);
    m_newIngredient->setAccessibleName(QStringLiteral("Additional ingredient"));
    layout->addWidget(defaultHeading, 0, 0);
    layout->addWidget(additionalHeading, 0, 1, 1, 2);
    layout->addWidget(m_defaultList, 1, 0);
    layout->addWidget(m_additionalList, 1, 1, 1, 2);
    // The explanation spans rows 2 to 4 of the left column, beside the field and the three
    // buttons.
    layout->addWidget(explanation, 2, 0, 3, 1);
    layout->addWidget(m_newIngredient, 2, 1, 1, 2);
    layout->addWidget(m_add, 3, 1);
    layout->addWidget(m_delete, 3, 2);
    layout->addWidget(m_saveList, 4, 1, 1, 2);
    // The row of the two lists takes all extra height.
    layout->setRowStretch(1, 1);
    // The default list gets half the width: its longest names would be cut short in less.
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    setCentralWidget(central);

    connect(m_add, &QPushButton::clicked, this, &IngredientsMaintenance::Add_Action);
    connect(m_delete, &QPushButton::clicked, this, &IngredientsMaintenance::Delete_Action);
    connect(m_saveList, &QPushButton::clicked, this, &IngredientsMaintenance::SaveList_Action);
    connect(m_defaultList, &QAbstractItemView::doubleClicked, this,
        &IngredientsMaintenance::DefaultIngredients_DoubleClick);
    connect(
        m_newIngredient, &QLineEdit::textChanged, this, &IngredientsMaintenance::NewIngredient_TextChange);
    connect(m_additionalList, &QAbstractItemView::pressed, this,
        &IngredientsMaintenance::AdditionalIngredients_Click);
}

// Appends the file's names to the rows already in the additional list. Any status other than
// Unreadable is taken as a good read. On Unreadable, the flag is set and the watch is not started,
// so SavePlist and userFileChanged do nothing for the rest of the run.
void IngredientsMaintenance::GetPlist()
{
    NameListFile::Content content;
    const TextLines::ReadResult read = UserIngredientsFile::file().read(content);
    if (read.status == TextLines::ReadResult::Status::Unreadable) {
        m_fileUnreadable = true;
        Platform::messageBoxes().message(
            TextLines::readFailureMessage(UserIngredientsFile::file().filePath(), read.error)
            + QStringLiteral(" Your additional ingredients are not shown."));
        return;
    }
    QVector<QStringList> rows = m_additionalRows->rows();
    rows += asRows(content.names);
    m_additionalRows->setRows(std::move(rows));
    // Counted before content is moved into m_file.
    const int kept = content.keptNameCount();
    m_file = std::move(content);
    m_fileWatch->watch(UserIngredientsFile::file().filePath());
    if (kept > 0) {
        // Told once the windows are up, not in the middle of building them.
        QTimer::singleShot(0, this, [kept] {
            Platform::messageBoxes().message(QStringLiteral(
                "The file of your additional ingredients holds %1 more name(s) than the list shows "
                "(names after an empty line or beyond the first 1001). Vorello keeps them in the "
                "file unchanged.")
                                                 .arg(kept));
        });
    }
}

// True when nothing needed writing or the save succeeded. False when the file was unreadable or
// the save failed; only a failed save tells the user.
bool IngredientsMaintenance::SavePlist()
{
    // Writing now would replace names that were never read with an empty list.
    if (m_fileUnreadable)
        return false;
    const QStringList names = m_additionalRows->columnTexts(0);
    // The file already holds exactly these names (the rewrite at every start-up, mostly): a
    // rewrite would change nothing but cost a synchronous write.
    if (m_file.holds(names))
        return true;
    const GuardedSave::Result result = UserIngredientsFile::file().save(names, m_file);
    if (!result.ok) {
        Platform::messageBoxes().message(
            AtomicSave::failureMessage(UserIngredientsFile::file().filePath(), result));
        return false;
    }
    // Rearmed after every successful save, whether or not bytes were written.
    m_fileWatch->rearm();
    // The list held nothing new, and the file holds another program's change: the list shows it.
    if (!result.written)
        userFileChanged();
    return true;
}

// The vocabulary is both lists joined and sorted with TextOrder, with no duplicates removed. It is
// pushed only to an editor window that already exists.
void IngredientsMaintenance::rebuildVocabulary()
{
    QStringList combined = m_defaultRows->columnTexts(0);
    combined += m_additionalRows->columnTexts(0);
    TextOrder::sortAscending(combined);
    m_combined = std::move(combined);
    if (ApplicationPort* application = ApplicationPort::instance()) {
        if (MyMenuItem* editor = application->windows().existing<MyMenuItem>())
            editor->setIngredientChoices(m_combined);
    }
}

// The vocabulary is rebuilt first, so the editor gets the new names even when the save is refused
// or fails.
void IngredientsMaintenance::UpdateIngredients()
{
    rebuildVocabulary();
    SavePlist();
}

void IngredientsMaintenance::userFileChanged()
{
    // The watch is normally not running when the file was unreadable; this check covers any report
    // that comes anyway.
    if (m_fileUnreadable)
        return;
    NameListFile::Content content;
    // A failed read, or bytes equal to the last read or write (such as the echo of this window's
    // own save), changes nothing.
    if (!UserIngredientsFile::file().read(content).ok() || content.fileBytes == m_file.fileBytes)
        return;
    // When the list no longer matches m_file, it holds edits of its own. The outside change is
    // then left for the check made by the next save.
    if (!m_file.holds(m_additionalRows->columnTexts(0)))
        return;
    // The file's names replace the list whole, in file order and unsorted.
    m_additionalRows->setRows(asRows(content.names));
    m_file = std::move(content);
    rebuildVocabulary();
}

QStringList IngredientsMaintenance::builtInIngredients() const
{
    return m_defaultRows->columnTexts(0);
}

QStringList IngredientsMaintenance::userIngredients() const
{
    return m_additionalRows->columnTexts(0);
}

// Only the names that namesToAdd returns against the current vocabulary are added, appended
// unsorted at the end. With none, nothing is saved and the result is true.
bool IngredientsMaintenance::addUserIngredients(const QStringList& names)
{
    const QStringList added = UserIngredientsFile::namesToAdd(m_combined, names);
    if (added.isEmpty())
        return true;
    QVector<QStringList> rows = m_additionalRows->rows();
    for (const QString& name : added)
        rows.append(QStringList { name });
    m_additionalRows->setRows(std::move(rows));
    rebuildVocabulary();
    // An unreadable file is never written over: the names stay in the vocabulary for this run.
    if (m_fileUnreadable) {
        Platform::messageBoxes().message(QStringLiteral(
            "The new ingredients are in the vocabulary until Vorello quits, but could not be saved: "
            "the file of your additional ingredients could not be read."));
        return false;
    }
    return SavePlist();
}

// A name equal to a built-in one (by TextOrder::equal) is refused, and the early return keeps the
// text in the field. Duplicates among the additional names are not checked here. Neither the
// vocabulary nor the file changes until Close Window.
void IngredientsMaintenance::Add_Action()
{
    const QString name = m_newIngredient->text();
    if (name.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("You have not entered an ingredient to add."));
    } else {
        for (int row = 0; row < m_defaultRows->rowCount(); ++row) {
            if (TextOrder::equal(m_defaultRows->cell(row, 0), name)) {
                Platform::messageBoxes().message(QStringLiteral(
                    "That ingredient is already on the Default Ingredients List; change the name "
                    "for an Additional Ingredient."));
                return;
            }
        }
        QStringList names = m_additionalRows->columnTexts(0);
        names.append(name);
        TextOrder::sortAscending(names);
        m_additionalRows->setRows(asRows(names));
    }
    m_newIngredient->clear();
    // Clearing a non-empty field emits textChanged, and NewIngredient_TextChange makes Add the
    // default again; this call, placed after the clear, undoes that.
    m_add->setDefault(false);
}

void IngredientsMaintenance::Delete_Action()
{
    // selectedRow is -1 with no selection. Removing the row does not save; the file is written at
    // Close Window.
    const int row = m_additionalList->selectedRow();
    if (row < 0)
        Platform::messageBoxes().message(
            QStringLiteral("You must first select one of the Additional Ingredients."));
    else
        m_additionalRows->removeRowAt(row);
    m_delete->setDefault(false);
}

void IngredientsMaintenance::SaveList_Action()
{
    // UpdateIngredients saves the file; a second write of the same names would add nothing.
    UpdateIngredients();
    m_saveList->setDefault(false);
    // The window is hidden, not closed, so its lists and file state stay for the next showing.
    hide();
}

// The copied name sets Add as the default through textChanged. Add refuses built-in names, so the
// copy must be edited before it can be added.
void IngredientsMaintenance::DefaultIngredients_DoubleClick()
{
    const int row = m_defaultList->selectedRow();
    if (row >= 0)
        m_newIngredient->setText(m_defaultRows->cell(row, 0));
}

void IngredientsMaintenance::NewIngredient_TextChange()
{
    DefaultButton::make(m_add);
}

void IngredientsMaintenance::AdditionalIngredients_Click()
{
    DefaultButton::make(m_delete);
}

// Bare Return or Enter presses the default button; every other key gets the usual main-window
// handling.
void IngredientsMaintenance::keyPressEvent(QKeyEvent* event)
{
    if (DefaultButton::handleReturn(this, event))
        return;
    QMainWindow::keyPressEvent(event);
}

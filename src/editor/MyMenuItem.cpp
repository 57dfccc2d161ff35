/*
 * Runs the menu item editor: a name, a feeds count and a three-column ingredient table, read from
 * and written to the item's file through MenuItemFile. The models, the built-in vocabulary and the
 * file watch exist from construction, while the widgets appear only in buildControls, so the
 * control accessors call ensureBuilt first. StartEditItem takes the catalogue's selected row into
 * Module1::SelectedMeal and m_selectedMeal, getPlist reads that file and snapshots what it showed,
 * and SaveItem_Action validates the fields before savePlist writes them back. m_itemPath and
 * m_itemBytes hold the file last read or written; a change on disk reloads it only while the user
 * has changed nothing, and a save of that same file hands those bytes to GuardedSave.
 */
#include "editor/MyMenuItem.h"

#include "editor/BuiltInIngredients.h"
#include "editor/DefaultButton.h"
#include "editor/IngredientsMaintenance.h"
#include "editor/ItemRules.h"
#include "notes/RecipeNoteName.h"
#include "plan/Quantity.h"
#include "plan/UnitKinds.h"
#include "platform/AccessibleNames.h"
#include "platform/Labels.h"
#include "platform/Platform.h"
#include "platform/PopUpEntries.h"
#include "platform/PushButtons.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"
#include "platform/SingleLineValidator.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"
#include "storage/DataFolder.h"
#include "storage/FileWatch.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// Makes only the state that needs no widgets, so other windows can fill the rows, the pop-up
// entries and the vocabulary before the editor is first shown.
MyMenuItem::MyMenuItem()
{
    setObjectName(QStringLiteral("MyMenuItem"));
    setWindowTitle(QStringLiteral("Menu Item"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 560);

    m_rows = new RowTableModel(3, this);
    m_rows->setColumnTitles(
        { QStringLiteral("Ingredient"), QStringLiteral("Portion"), QStringLiteral("Unit") });
    // Only Portion and Unit are made editable here, so a listed portion or unit can be corrected
    // in place.
    for (int column : { 1, 2 }) {
        m_rows->setColumnAlignment(column, Qt::AlignCenter);
        m_rows->setColumnEditable(column, true);
    }
    m_ingredientNames = new PopUpEntries(this);

    // The built-in vocabulary, held for the ingredient maintenance window; never shown.
    m_defaultChoices = new RowTableModel(1, this);
    m_defaultChoices->setObjectName(QStringLiteral("DefaultIngredientsChoices"));
    QVector<QStringList> builtIn;
    builtIn.reserve(BuiltInIngredients::Count);
    for (const char* name : BuiltInIngredients::Names)
        builtIn.append(QStringList { QLatin1String(name) });
    m_defaultChoices->setRows(std::move(builtIn));

    m_itemWatch = new FileWatch(this);
    // Every reported change goes to itemFileChanged, which decides for itself whether the editor
    // reloads.
    connect(m_itemWatch, &FileWatch::changed, this, &MyMenuItem::itemFileChanged);
}

MyMenuItem::~MyMenuItem() = default;

// Until this has run, every widget pointer is null; the accessors and StartNewItem or
// StartEditItem reach it through ensureBuilt.
void MyMenuItem::buildControls()
{
    MenuBars::install(this, MenuBars::Kind::MenuBar1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* nameRow = new QHBoxLayout;
    m_name = new QLineEdit(central);
    m_name->setObjectName(QStringLiteral("MenuItemName"));
    SingleLineValidator::install(m_name);
    m_feeds = new QLineEdit(central);
    m_feeds->setObjectName(QStringLiteral("Feeds"));
    // At most three digits, so Feeds holds a whole number from 0 to 999.
    m_feeds->setInputMask(QStringLiteral("999"));
    m_feeds->setAlignment(Qt::AlignCenter);
    m_feeds->setFixedWidth(60);
    QLabel* nameLabel = Labels::bold(QStringLiteral("Menu Item Name:"), central);
    QLabel* feedsLabel = Labels::bold(QStringLiteral("Feeds:"), central);
    AccessibleNames::labelFor(nameLabel, m_name);
    AccessibleNames::labelFor(feedsLabel, m_feeds);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(feedsLabel);
    nameRow->addWidget(m_feeds);
    layout->addLayout(nameRow);

    m_table = new RowTableView(central);
    m_table->setObjectName(QStringLiteral("IngredientsList"));
    m_table->setRowModel(m_rows);
    // These percents match the heading stretches of 65, 15 and 20 below, so each heading stays
    // over its column.
    m_table->setColumnPercents({ 65, 15, 20 });
    m_table->setWholeColumns({ 1 });
    m_table->setAccessibleName(QStringLiteral("Ingredients"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::SelectedClicked);

    // The headings share out the width of the table's rows, not of the whole table, so that
    // each stands over its column.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    const int frame = m_table->frameWidth();
    // The right margin adds the scroll bar's width to the frame. For example, a 600-pixel table
    // with a 1-pixel frame and a 15-pixel bar leaves 600 - 1 - 16 = 583 pixels for the headings to
    // share.
    heading->setContentsMargins(frame, 0, frame + m_table->verticalScrollBar()->sizeHint().width(), 0);
    heading->addWidget(Labels::bold(QStringLiteral("Ingredient"), central), 65);
    auto* portionHeading = Labels::bold(QStringLiteral("Portion"), central);
    portionHeading->setAlignment(Qt::AlignCenter);
    heading->addWidget(portionHeading, 15);
    auto* unitHeading = Labels::bold(QStringLiteral("Unit"), central);
    unitHeading->setAlignment(Qt::AlignCenter);
    heading->addWidget(unitHeading, 20);
    layout->addLayout(heading);
    layout->addWidget(m_table, 1);

    auto* entry = new QGridLayout;
    auto* ingredientLabel = new QLabel(QStringLiteral("Select Ingredient"), central);
    auto* portionLabel = new QLabel(QStringLiteral("Portion"), central);
    auto* unitLabel = new QLabel(QStringLiteral("Unit"), central);
    entry->addWidget(ingredientLabel, 0, 0);
    entry->addWidget(portionLabel, 0, 1, Qt::AlignHCenter);
    entry->addWidget(unitLabel, 0, 2, Qt::AlignHCenter);
    m_ingredients = new QComboBox(central);
    m_ingredients->setObjectName(QStringLiteral("Ingredients"));
    m_ingredients->setModel(m_ingredientNames);
    // It starts with no choice, and AddToTable_Action refuses a row until an ingredient is picked.
    m_ingredients->setCurrentIndex(-1);
    m_ingredients->setMaxVisibleItems(25);
    m_portion = new QLineEdit(central);
    m_portion->setObjectName(QStringLiteral("Portion"));
    // Up to five whole digits and two decimals; the mask's point stays in the text, which
    // portionText strips.
    m_portion->setInputMask(QStringLiteral("99999.99"));
    m_portion->setAlignment(Qt::AlignCenter);
    m_portion->setFixedWidth(90);
    m_unit = new QComboBox(central);
    m_unit->setObjectName(QStringLiteral("Unit"));
    m_unit->addItems(unitList());
    m_unit->setMaxVisibleItems(28);
    // A unit index of -1 means no unit, which AddToTable_Action rejects.
    m_unit->setCurrentIndex(-1);
    AccessibleNames::labelFor(ingredientLabel, m_ingredients);
    AccessibleNames::labelFor(portionLabel, m_portion);
    AccessibleNames::labelFor(unitLabel, m_unit);
    m_addToTable = PushButtons::make(this, QStringLiteral("AddToTable"), QStringLiteral("Add to Table"));
    entry->addWidget(m_ingredients, 1, 0);
    entry->addWidget(m_portion, 1, 1);
    entry->addWidget(m_unit, 1, 2);
    entry->addWidget(m_addToTable, 1, 3);
    entry->setColumnStretch(0, 1);
    layout->addLayout(entry);

    auto* hint
        = new QLabel(QStringLiteral("Select an ingredient from the list, enter the portion, select the unit "
                                    "from the drop-down list\nand click the \"Add to Table\" button."),
            central);
    hint->setObjectName(QStringLiteral("StaticText1"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    m_deleteIngredient
        = PushButtons::make(this, QStringLiteral("DeleteIngredient"), QStringLiteral("Delete Ingredient"));
    m_addToIngList
        = PushButtons::make(this, QStringLiteral("AddToIngList"), QStringLiteral("Edit Ingredient List"));
    m_conversions = new QComboBox(central);
    m_conversions->setObjectName(QStringLiteral("Conversions"));
    m_conversions->setAccessibleName(QStringLiteral("Conversions"));
    m_conversions->addItems(conversionsList());
    m_conversions->setMaxVisibleItems(18);
    m_saveItem = PushButtons::make(this, QStringLiteral("SaveItem"), QStringLiteral("Save Menu Item"));
    m_closeWindow = PushButtons::make(this, QStringLiteral("CloseWindow"), QStringLiteral("Cancel"));
    buttons->addWidget(m_deleteIngredient);
    buttons->addWidget(m_addToIngList);
    buttons->addWidget(m_conversions);
    buttons->addStretch(1);
    buttons->addWidget(m_closeWindow);
    buttons->addWidget(m_saveItem);
    layout->addLayout(buttons);
    setCentralWidget(central);

    connect(m_addToTable, &QPushButton::clicked, this, &MyMenuItem::AddToTable_Action);
    connect(m_deleteIngredient, &QPushButton::clicked, this, &MyMenuItem::DeleteIngredient_Action);
    connect(m_saveItem, &QPushButton::clicked, this, &MyMenuItem::SaveItem_Action);
    connect(m_closeWindow, &QPushButton::clicked, this, &MyMenuItem::CloseWindow_Action);
    connect(m_addToIngList, &QPushButton::clicked, this, &MyMenuItem::AddToIngList_Action);
    // Only the user's typing makes Save the default, not the program filling or emptying the field.
    connect(m_name, &QLineEdit::textEdited, this, &MyMenuItem::MenuItemName_TextChange);
}

QStringList MyMenuItem::unitList()
{
    return UnitKinds::editorUnits();
}

// This only serves as a reference for reading. Entry 0 is the title that resetConversions brings
// back, and the empty string separates the weight lines from the volume lines.
QStringList MyMenuItem::conversionsList()
{
    return { QStringLiteral("Handy Conversions"), QStringLiteral("Weight"), QStringLiteral("  1 lb = 16 oz"),
        QStringLiteral("  1 kg = 1000 gram"), QStringLiteral("  1 kg = 2.20 lb"),
        QStringLiteral("  1 kg = 35.27 oz"), QStringLiteral("  1 oz = 28.35 gm"), QString(),
        QStringLiteral("Volume"), QStringLiteral("  1 Tbs = 3 tsp"), QStringLiteral("  1 cup = 8 oz (U.S.)"),
        QStringLiteral("  1 cup = 8.33 oz (U.K.)"), QStringLiteral("  1 pt = 2 cup"),
        QStringLiteral("  1 qt = 2 pt"), QStringLiteral("  1 gal = 4 qt"),
        QStringLiteral("  1 gal = 3.79 liter"), QStringLiteral("  1 liter = 1000 ml"),
        QStringLiteral("  1 liter = 1.06 qt") };
}

// This is null when there is no application instance; callers then skip every catalogue step.
CataloguePort* MyMenuItem::catalogue()
{
    ApplicationPort* application = ApplicationPort::instance();
    return application ? application->catalogue() : nullptr;
}

// The entries can be replaced before the controls exist; m_ingredients is reset only once it has
// been made, since it is null before then.
void MyMenuItem::setIngredientChoices(const QStringList& names)
{
    m_ingredientNames->setStringList(names);
    if (controlsBuilt())
        m_ingredients->setCurrentIndex(-1);
}

QLineEdit* MyMenuItem::MenuItemName()
{
    ensureBuilt();
    return m_name;
}

QLineEdit* MyMenuItem::Feeds()
{
    ensureBuilt();
    return m_feeds;
}

RowTableView* MyMenuItem::IngredientsList()
{
    ensureBuilt();
    return m_table;
}

QComboBox* MyMenuItem::Ingredients()
{
    ensureBuilt();
    return m_ingredients;
}

// With the mask "99999.99", typing 12 gives "12.", which becomes "12", while "12.5" stays as it
// is.
QString MyMenuItem::portionText()
{
    ensureBuilt();
    QString text = m_portion->text();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// This forgets the item's file along with its rows. Once the path is empty, the watch is stopped
// and a later savePlist passes no bytes to compare, because its path no longer equals m_itemPath.
void MyMenuItem::clearTable()
{
    m_rows->clear();
    m_fileContent = {};
    m_itemPath.clear();
    m_itemBytes.clear();
    m_itemWatch->stop();
}

void MyMenuItem::resetConversions()
{
    m_conversions->setCurrentIndex(0);
}

// The name and the table are kept; only Feeds and the entry row are emptied. m_selectedMeal takes
// the current SelectedMeal, which SaveItem_Action compares the name with.
void MyMenuItem::StartNewItem()
{
    ensureBuilt();
    m_ingredients->setCurrentIndex(-1);
    m_unit->setCurrentIndex(-1);
    m_feeds->clear();
    m_portion->clear();
    m_selectedMeal = Module1::SelectedMeal;
    WindowRegistry::bringToFront(this);
    m_name->setFocus();
}

// SelectedMeal must be set before getPlist, which reads the file of that name. clearTable must
// also come first, because showFileContent appends to the rows already there. With no catalogue,
// SelectedMeal becomes empty and nothing is read.
void MyMenuItem::StartEditItem()
{
    ensureBuilt();
    CataloguePort* main = catalogue();
    Module1::SelectedMeal = main ? main->rowText(main->selectedRow()) : QString();
    m_selectedMeal = Module1::SelectedMeal;
    clearTable();
    if (main)
        getPlist();
    m_ingredients->setCurrentIndex(-1);
    m_unit->setCurrentIndex(-1);
    m_portion->clear();
    WindowRegistry::bringToFront(this);
    m_table->setFocus();
}

// The item file.

bool MyMenuItem::savePlist(const QString& fileItemName)
{
    MenuItemRecord record;
    record.name = MenuItemName()->text();
    record.feeds = Feeds()->text();
    // An empty argument means the name field names the file; Replace passes m_selectedMeal so that
    // the listed item's file is the one written.
    const QString fileName = fileItemName.isEmpty() ? record.name : fileItemName;
    // The editor admits only names that are safe here; this keeps any other caller inside the folder.
    if (!ItemRules::mayNameFiles(fileName))
        return false;
    const RowTableModel* rows = m_rows;
    record.ingredients.reserve(rows->rowCount());
    for (const QStringList& row : rows->rows())
        record.ingredients.append({ row.at(0), row.at(1), row.at(2) });
    DataFolder::ensureExists();
    const QString path = MenuItemFile::filePath(fileName);
    // keptLines and originals come from the last read, so lines past the editor's limit and the
    // bytes of unchanged rows go back as they were.
    const QByteArray bytes = MenuItemFile::toBytes(record, m_fileContent.keptLines, m_fileContent.originals);
    // Only the file the editor read has a version to compare with; another name's file is written
    // as it always was.
    const GuardedSave::Result result
        = GuardedSave::write(path, bytes, path == m_itemPath ? &m_itemBytes : nullptr);
    // A failed write leaves the held path and bytes alone. A write that happened holds the new
    // bytes, so itemFileChanged finds the editor's own write equal to m_itemBytes and ignores it.
    if (!result.ok)
        Platform::messageBoxes().message(AtomicSave::failureMessage(path, result));
    else if (result.written)
        holdItemFile(path, bytes);
    return result.ok;
}

// m_itemPath and m_itemBytes become what itemFileChanged and the next savePlist of the same path
// compare against.
void MyMenuItem::holdItemFile(const QString& path, const QByteArray& bytes)
{
    m_itemPath = path;
    m_itemBytes = bytes;
    m_itemWatch->watch(path);
    m_itemWatch->rearm();
}

// This snapshot covers what the user can change. It is compared with m_shownFromFile, and any
// inequality counts as unsaved editing. It needs the controls to exist.
MyMenuItem::Shown MyMenuItem::shown() const
{
    return { m_name->text(), m_feeds->text(), m_rows->rows() };
}

// The file's rows are appended, not substituted, so callers that want the file's rows alone empty
// the model first.
void MyMenuItem::showFileContent(const MenuItemFile::EditorContent& content)
{
    MenuItemName()->setText(content.record.name);
    Feeds()->setText(content.record.feeds);
    QVector<QStringList> table = m_rows->rows();
    table.reserve(table.size() + content.record.ingredients.size());
    for (const IngredientRow& row : std::as_const(content.record.ingredients))
        table.append({ row.ingredient, row.portion, row.unit });
    m_rows->setRows(std::move(table));
}

// A reload needs a held file that reads, bytes that differ from m_itemBytes, and a view that still
// equals m_shownFromFile. In every other case the editor keeps what it shows.
void MyMenuItem::itemFileChanged()
{
    if (m_itemPath.isEmpty())
        return;
    QByteArray bytes;
    if (!TextLines::readBytes(m_itemPath, bytes).ok() || bytes == m_itemBytes)
        return;
    if (!(shown() == m_shownFromFile))
        return;
    MenuItemFile::EditorContent content = MenuItemFile::parseForEditor(bytes);
    m_rows->clear();
    showFileContent(content);
    m_fileContent = std::move(content);
    m_itemBytes = bytes;
    // The snapshot is taken again, so the reloaded content counts as unchanged.
    m_shownFromFile = shown();
}

// There are three outcomes. An unreadable file is reported and nothing changes. A missing file
// becomes a record of just the typed name, or nothing at all when the field is empty. An existing
// file is parsed and held.
void MyMenuItem::getPlist()
{
    const QString& name = Module1::SelectedMeal;
    // A name that cannot name a file inside the data folder reads as a missing file.
    const bool usable = ItemRules::mayNameFiles(name);
    // For an unusable name the path stays empty, so the typed-name record below is shown but never
    // written.
    const QString path = usable ? MenuItemFile::filePath(name) : QString();
    MenuItemFile::EditorContent content;
    QByteArray bytes;
    const TextLines::ReadResult read = usable
        ? TextLines::readBytes(path, bytes)
        : TextLines::ReadResult { TextLines::ReadResult::Status::Missing, {} };
    if (read.status == TextLines::ReadResult::Status::Unreadable) {
        Platform::messageBoxes().message(TextLines::readFailureMessage(path, read.error));
        return;
    }
    if (read.status == TextLines::ReadResult::Status::Missing) {
        const QString typed = MenuItemName()->text();
        if (typed.isEmpty())
            return;
        content.record.name = typed;
        // Writing the new file now means it is held and watched before the first save.
        if (usable) {
            const QByteArray made = MenuItemFile::toBytes(content.record);
            const SaveResult result = AtomicSave::writeBytes(path, made);
            if (result.ok)
                holdItemFile(path, made);
            else
                Platform::messageBoxes().message(AtomicSave::failureMessage(path, result));
        }
    } else {
        content = MenuItemFile::parseForEditor(bytes);
        holdItemFile(path, bytes);
    }

    showFileContent(content);
    m_shownFromFile = shown();

    // Empty entries do not count; for example, keptLines of three entries with one empty gives 3 -
    // 1 = 2. This count must come before the move below.
    const qsizetype kept = content.keptLines.size() - content.keptLines.count(QByteArray());
    // Lines beyond the editor's 100 go back into the file, unchanged, by the next save; so do
    // the bytes of the rows the user leaves as they are.
    m_fileContent = std::move(content);
    if (kept > 0) {
        Platform::messageBoxes().message(QStringLiteral(
            "The file of \"%1\" holds %2 more ingredient line(s) than the editor shows (it shows "
            "the first %3). Saving the item keeps them in the file unchanged.")
                                             .arg(name)
                                             .arg(kept)
                                             .arg(MenuItemFile::EditorLineLimit));
    }
}

// The row is refused when there is no ingredient, the portion is empty, the portion is not above
// zero (such as "0" or "0.00" as Quantity::readNumber reads them), or there is no unit.
void MyMenuItem::AddToTable_Action()
{
    const QString portion = portionText();
    if (m_ingredients->currentIndex() < 0 || portion.isEmpty() || Quantity::readNumber(portion) <= 0
        || m_unit->currentIndex() < 0) {
        Platform::messageBoxes().message(QStringLiteral(
            "Please select Ingredient from list, enter Portion and select Unit from drop-down list."));
        return;
    }
    // The whole name: the pop-up shows only the start of a very long one.
    m_rows->appendRow(
        { m_ingredientNames->entry(m_ingredients->currentIndex()), portion, m_unit->currentText() });
}

void MyMenuItem::DeleteIngredient_Action()
{
    // A negative row means nothing is selected in the table.
    const int row = m_table->selectedRow();
    if (row < 0) {
        Platform::messageBoxes().message(QStringLiteral("You must first select an ingredient to delete."));
        return;
    }
    resetConversions();
    if (Platform::messageBoxes().confirm(
            QStringLiteral("Last chance - I'm going to delete the selected ingredient row!")))
        m_rows->removeRowAt(row);
}

// This is also false when there is no catalogue, so a duplicate cannot be detected then.
bool MyMenuItem::nameIsInCatalogue(const QString& name) const
{
    CataloguePort* main = catalogue();
    return main && main->listsName(name);
}

// index comes from SaveItem_Action as the selected row plus one, so the new row lands just below
// the selected one. No row is inserted unless the file was written.
bool MyMenuItem::saveAsNewItem(int index)
{
    CataloguePort* main = catalogue();
    if (!main || !savePlist())
        return false;
    main->insertRow(index, m_name->text());
    return true;
}

// The checks run in a fixed order: blank name or feeds, an empty table, disallowed characters,
// then reserved names. Only then is the name compared with m_selectedMeal to choose a new item or
// the Replace/Create question.
void MyMenuItem::SaveItem_Action()
{
    MessageBoxes& boxes = Platform::messageBoxes();
    CataloguePort* main = catalogue();
    if (!main)
        return;
    const int selected = main->selectedRow();
    const QString name = m_name->text();
    const QString feeds = m_feeds->text();
    // "000" passes the mask but reads as zero and is refused.
    if (ItemRules::isBlankName(name) || feeds.isEmpty() || Quantity::readNumber(feeds) <= 0) {
        boxes.message(
            QStringLiteral("You must give a unique Menu Item name and enter a number in the Feeds field!"));
        return;
    }
    resetConversions();
    if (m_rows->rowCount() == 0) {
        boxes.message(
            QStringLiteral("You need to have at least one ingredient before you can save a new Menu Item."));
        return;
    }
    if (!ItemRules::hasOnlyNameCharacters(name)) {
        boxes.message(QStringLiteral(
            "Menu Item name can only include upper/lower case letters, numbers and spaces.  Try again."));
        return;
    }
    // Such an item's files would be Vorello's own: the catalogue, the ingredients or the calendar notes.
    if (ItemRules::isReservedName(name)) {
        // A reserved name that the catalogue already lists gets the ordinary duplicate message.
        boxes.message(nameIsInCatalogue(name)
                ? QStringLiteral("That name already exists.  Try again.")
                : QStringLiteral("\"%1\" is the name of one of Vorello's own files.  Please choose another "
                                 "Menu Item name.")
                      .arg(name));
        return;
    }

    bool saved = false;
    // TextOrder::equal decides sameness, so a name matched by it counts as the item being edited
    // rather than a new one.
    if (!TextOrder::equal(name, m_selectedMeal)) {
        if (nameIsInCatalogue(name)) {
            boxes.message(QStringLiteral("That name already exists.  Try again."));
            return;
        }
        saved = saveAsNewItem(selected + 1);
    } else {
        MessageBoxes::Dialog question;
        question.text
            = QStringLiteral("Do you want to Replace the old information or Create a new menu item?");
        question.icon = MessageBoxes::Icon::Caution;
        question.buttons = { QStringLiteral("Replace"), QStringLiteral("Create") };
        question.defaultButton = 0;
        // Any answer other than 0 or 1 leaves saved false, so nothing further happens.
        const int answer = boxes.choose(question);
        if (answer == 0) {
            // The file the listed item was read from, even when only the letter case of the name
            // was changed: a file of its own would be one that no catalogue row opens.
            saved = savePlist(m_selectedMeal);
        } else if (answer == 1) {
            if (nameIsInCatalogue(name)) {
                boxes.message(QStringLiteral("Please use a unique Menu Item name!"));
                return;
            }
            saved = saveAsNewItem(selected + 1);
        }
    }
    if (!saved)
        return;

    // After a save the editor is emptied for the next item, but Feeds keeps its value. clearTable
    // also drops the saved file from the hold and the watch. Save stops being the default until
    // the name is typed again.
    m_saveItem->setDefault(false);
    m_name->clear();
    clearTable();
    m_ingredients->setCurrentIndex(m_ingredients->count() > 0 ? 0 : -1);
    m_portion->clear();
    m_unit->setCurrentIndex(0);
    main->bringToFront();
}

bool MyMenuItem::holdsUnsavedItem() const
{
    // Before the controls exist there is nothing the user could have typed.
    if (!m_name || !m_rows)
        return false;
    // The feeds field alone is kept after a save and holds no item.
    if (m_name->text().isEmpty() && m_rows->rowCount() == 0)
        return false;
    // For example, an item loaded and left alone equals its snapshot and counts as saved.
    return !(shown() == m_shownFromFile);
}

bool MyMenuItem::mayLoseUnsavedItem()
{
    if (!holdsUnsavedItem())
        return true;
    // The editor comes to the front so the user sees what the question is about.
    WindowRegistry::bringToFront(this);
    return confirmLosingItem();
}

bool MyMenuItem::confirmLosingItem()
{
    return Platform::messageBoxes().confirm(QStringLiteral("Is it really OK to lose this information?"));
}

// It asks every time, then empties every field, the table and the file hold, and only hides the
// window; the object stays for the next StartNewItem or StartEditItem.
void MyMenuItem::CloseWindow_Action()
{
    if (!confirmLosingItem())
        return;
    clearTable();
    m_name->clear();
    m_feeds->clear();
    m_portion->clear();
    m_ingredients->setCurrentIndex(-1);
    m_unit->setCurrentIndex(-1);
    resetConversions();
    hide();
}

void MyMenuItem::AddToIngList_Action()
{
    // With no application instance, the maintenance window is not opened, but Conversions is still
    // reset.
    if (ApplicationPort* application = ApplicationPort::instance())
        application->windows().showWindow<IngredientsMaintenance>();
    resetConversions();
}

void MyMenuItem::MenuItemName_TextChange()
{
    // Save becomes the default button, which keyPressEvent's handling of Return relies on.
    DefaultButton::make(m_saveItem);
}

// The recipe note of the name in the name field (Alt+R). Where Option+R types a "®" into
// the field, it is taken out again when it stands at either end.
void MyMenuItem::CheckMIPrep()
{
    ensureBuilt();
    const QString typed = m_name->text();
    if (typed.isEmpty() || typed == QStringLiteral("\u00AE")) {
        Platform::messageBoxes().message(QStringLiteral("First, give the Menu Item a name!"));
        m_name->clear();
        return;
    }
    // RecipeNoteName::fromEditorField gives the cleaned name. When it differs from what was typed,
    // the field is rewritten so the field, SelectedMeal and m_selectedMeal all agree.
    Module1::SelectedMeal = RecipeNoteName::fromEditorField(typed);
    m_selectedMeal = Module1::SelectedMeal;
    if (Module1::SelectedMeal != typed)
        m_name->setText(Module1::SelectedMeal);
    if (ApplicationPort* application = ApplicationPort::instance())
        application->openRecipeNote();
}

void MyMenuItem::keyPressEvent(QKeyEvent* event)
{
    // Keys go first to DefaultButton::handleReturn; only the events it does not take reach
    // QMainWindow.
    if (DefaultButton::handleReturn(this, event))
        return;
    QMainWindow::keyPressEvent(event);
}

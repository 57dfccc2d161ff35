/*
 * Builds the "Import Recipes" dialog around its own plan, m_plan. RecipePlanModel and
 * IngredientPlanModel are both given that member, and the plan sent out by Import is that same
 * member. "Tick All", "Untick All" and the taken-name pop-up act through the recipe model. Its
 * choicesChanged signal re-runs showImportable, which brings the pop-up and the Import button back
 * in step with the plan. Import_Action cleans the chosen category, stores it in the plan, emits
 * importChosen and closes; Cancel only closes.
 */
#include "import/ImportPreview.h"

#include "catalogue/CatalogueRows.h"
#include "import/ChoiceDelegate.h"
#include "import/IngredientPlanModel.h"
#include "import/RecipePlanModel.h"
#include "platform/AccessibleNames.h"
#include "platform/Labels.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared setup for both tables: whole-row selection, and editing started by a double click, a
// click on the selected cell, the edit key or typing. Row numbers are hidden, rows are kept to one
// line and the last column fills the width.
QTableView* makeList(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* list = new QTableView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    list->verticalHeader()->hide();
    // Six pixels over the font's height, since word wrap is off and a row never needs a second
    // line; a font 16 pixels high gives rows of 22 pixels.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setWordWrap(false);
    return list;
}

} // namespace

ImportPreview::ImportPreview(ImportPlan plan, const QStringList& vocabulary,
    const QStringList& catalogueCategories, const QStringList& fileErrors, QWidget* parent)
    : QDialog(parent)
    , m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(QStringLiteral("Import Recipes"));
    // Application-modal without exec(): the caller learns the outcome only through importChosen.
    // With WA_DeleteOnClose, every close, by Import or by Cancel, destroys the dialog.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(820, 640);

    // The models are made before the views so that makeList can hand them over. They are given the
    // member m_plan after the move, not the constructor's argument.
    m_recipes = new RecipePlanModel(m_plan, this);
    m_ingredients = new IngredientPlanModel(m_plan, vocabulary, this);

    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    QLabel* recipesLabel = Labels::bold(QStringLiteral("Recipes"), this);
    layout->addWidget(recipesLabel);
    m_recipeList = makeList(this, QStringLiteral("RecipeList"), m_recipes);
    AccessibleNames::labelFor(recipesLabel, m_recipeList);
    // Only the taken-name column gets the choice delegate; the other columns keep the default
    // editing.
    m_recipeList->setItemDelegateForColumn(RecipePlanModel::TakenColumn, new ChoiceDelegate(m_recipeList));
    m_recipeList->setColumnWidth(RecipePlanModel::NameColumn, 260);
    layout->addWidget(m_recipeList, 3);

    auto* recipeRow = new QHBoxLayout;
    auto* tickAll = PushButtons::make(this, QStringLiteral("TickAll"), QStringLiteral("Tick All"));
    auto* untickAll = PushButtons::make(this, QStringLiteral("UntickAll"), QStringLiteral("Untick All"));
    recipeRow->addWidget(tickAll);
    recipeRow->addWidget(untickAll);
    recipeRow->addStretch();
    auto* takenLabel = new QLabel(QStringLiteral("Every name that is taken:"), this);
    recipeRow->addWidget(takenLabel);
    m_takenForAll = new QComboBox(this);
    m_takenForAll->setObjectName(QStringLiteral("TakenForAll"));
    AccessibleNames::labelFor(takenLabel, m_takenForAll);
    // Each pop-up item carries its Duplicate as int data, so showImportable can find it with
    // findData and the activated handler can turn the current data back into a Duplicate. The
    // loop's order is only the order shown.
    for (ImportPlan::Duplicate duplicate :
        { ImportPlan::Duplicate::KeepBoth, ImportPlan::Duplicate::Replace, ImportPlan::Duplicate::Skip })
        m_takenForAll->addItem(RecipePlanModel::choiceText(duplicate), int(duplicate));
    // Disabled when no recipe's name is taken, because the choice would then change nothing. This
    // is decided once, here.
    m_takenForAll->setEnabled(std::any_of(m_plan.recipes.cbegin(), m_plan.recipes.cend(),
        [](const ImportPlan::Recipe& recipe) { return recipe.exists; }));
    recipeRow->addWidget(m_takenForAll);
    layout->addLayout(recipeRow);

    QLabel* ingredientsLabel = Labels::bold(QStringLiteral("Ingredients"), this);
    layout->addWidget(ingredientsLabel);
    m_ingredientList = makeList(this, QStringLiteral("IngredientList"), m_ingredients);
    AccessibleNames::labelFor(ingredientsLabel, m_ingredientList);
    m_ingredientList->setItemDelegateForColumn(
        IngredientPlanModel::BecomesColumn, new ChoiceDelegate(m_ingredientList));
    m_ingredientList->setColumnWidth(IngredientPlanModel::WrittenColumn, 240);
    m_ingredientList->setColumnWidth(IngredientPlanModel::UsesColumn, 50);
    m_ingredientList->setColumnWidth(IngredientPlanModel::BecomesColumn, 300);
    layout->addWidget(m_ingredientList, 3);

    auto* categoryRow = new QHBoxLayout;
    auto* categoryLabel = new QLabel(QStringLiteral("Put the new menu items under the category:"), this);
    categoryRow->addWidget(categoryLabel);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("Category"));
    AccessibleNames::labelFor(categoryLabel, m_category);
    // Editable so that a new category can be typed, while NoInsert keeps typed text out of the
    // list. Import_Action reads currentText, so typed text still counts.
    m_category->setEditable(true);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    // The plan's categories come first, then each catalogue category that none of them equals
    // under TextOrder::equal, so a category already offered is not listed twice.
    QStringList categories = m_plan.categories;
    for (const QString& name : catalogueCategories) {
        if (!std::any_of(categories.cbegin(), categories.cend(),
                [&name](const QString& known) { return TextOrder::equal(known, name); }))
            categories.append(name);
    }
    m_category->addItems(categories);
    // Shows the plan's chosen category even when it is not among the items, since the box is
    // editable.
    m_category->setCurrentText(m_plan.category);
    categoryRow->addWidget(m_category, 1);
    layout->addLayout(categoryRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = PushButtons::make(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    m_import = PushButtons::make(this, QStringLiteral("ImportButton"), QStringLiteral("Import"));
    m_import->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_import);
    layout->addLayout(buttons);

    connect(tickAll, &QPushButton::clicked, this, [this] { m_recipes->setAllTicked(true); });
    connect(untickAll, &QPushButton::clicked, this, [this] { m_recipes->setAllTicked(false); });
    // activated fires only on the user's choice, not on the setCurrentIndex in showImportable, so
    // bringing the pop-up into step never resets every recipe's choice.
    connect(m_takenForAll, &QComboBox::activated, this, [this] {
        m_recipes->setDuplicateForAll(ImportPlan::Duplicate(m_takenForAll->currentData().toInt()));
    });
    // Each choicesChanged from the recipe model re-runs showImportable.
    connect(m_recipes, &RecipePlanModel::choicesChanged, this, &ImportPreview::showImportable);
    connect(cancel, &QPushButton::clicked, this, &ImportPreview::Cancel_Action);
    connect(m_import, &QPushButton::clicked, this, &ImportPreview::Import_Action);

    // Both run last, once every widget they touch exists.
    showSummary(fileErrors);
    showImportable();
}

// Counts the distinct source files, the recipes whose name is taken and the recipes with at least
// one remark. For example, three recipes from two files with one taken name give the first line
// and the taken-name line. The messages for the files that could not be read follow, one per line.
void ImportPreview::showSummary(const QStringList& fileErrors)
{
    QSet<QString> files;
    int taken = 0;
    int remarks = 0;
    for (const ImportPlan::Recipe& recipe : m_plan.recipes) {
        files.insert(recipe.file);
        taken += recipe.exists ? 1 : 0;
        remarks += recipe.remarks.isEmpty() ? 0 : 1;
    }
    QStringList lines;
    lines.append(QStringLiteral("%1 recipe(s) found in %2 file(s), with %3 different ingredient names.")
                     .arg(m_plan.recipes.size())
                     .arg(files.size())
                     .arg(m_plan.ingredients.size()));
    if (taken > 0)
        lines.append(
            QStringLiteral("%1 name(s) are taken in the catalogue: choose under \u201CName Taken\u201D.")
                .arg(taken));
    if (remarks > 0)
        lines.append(
            QStringLiteral("%1 recipe(s) have remarks: lines that could not be read, or what was left out.")
                .arg(remarks));
    lines += fileErrors;
    m_summary->setText(lines.join(QLatin1Char('\n')));
}

void ImportPreview::showImportable()
{
    // The pop-up shows the choice every taken name has, and nothing when they differ.
    const std::optional<ImportPlan::Duplicate> common = m_recipes->commonChoice();
    // findData also returns -1 when no item has that value, which likewise leaves the pop-up
    // blank.
    m_takenForAll->setCurrentIndex(common ? m_takenForAll->findData(int(*common)) : -1);
    // Import is enabled only while at least one recipe is ticked and is not a taken name set to
    // Skip.
    m_import->setEnabled(std::any_of(m_plan.recipes.cbegin(), m_plan.recipes.cend(),
        [](const ImportPlan::Recipe& recipe) { return recipe.willBeWritten(); }));
}

void ImportPreview::Import_Action()
{
    // The typed text is made one line and trimmed. A category row typed whole is reduced to its
    // bare name. An empty result keeps the dialog open with a message.
    QString category = TextLines::singleLine(m_category->currentText()).trimmed();
    if (CatalogueRows::isCategoryRow(category))
        category = CatalogueRows::categoryName(category).trimmed();
    if (category.isEmpty()) {
        Platform::messageBoxes().message(QStringLiteral("Please give a category for the new menu items."));
        return;
    }
    m_plan.category = category;
    // Emitted before close(). Because the dialog deletes itself after closing, the receiver should
    // copy from the plan what it needs during the signal.
    Q_EMIT importChosen(m_plan);
    close();
}

void ImportPreview::Cancel_Action()
{
    close();
}

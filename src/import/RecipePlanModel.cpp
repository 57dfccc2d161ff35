/*
 * Exposes an import plan's recipes as a five-column table for the preview and edits the plan in
 * place through the reference it holds. Only the tick in the name column and the duplicate choice
 * in the taken column can be edited. Each edit, like the bulk setters, emits dataChanged for the
 * rows it touched and then choicesChanged. A recipe whose taken name is skipped stays unticked:
 * choosing Skip unticks it, and ticking it again switches it to Keep both.
 */
#include "import/RecipePlanModel.h"

#include "import/ChoiceDelegate.h"

namespace {

// The order in which the choice editor lists the options; setData also matches the edited text
// against it.
const QList<ImportPlan::Duplicate> Duplicates {
    ImportPlan::Duplicate::KeepBoth,
    ImportPlan::Duplicate::Replace,
    ImportPlan::Duplicate::Skip,
};

} // namespace

RecipePlanModel::RecipePlanModel(ImportPlan& plan, QObject* parent)
    : QAbstractTableModel(parent)
    , m_plan(plan)
{
}

// Keep both breaks out of the switch, so its text is also what any value the switch does not name
// returns.
QString RecipePlanModel::choiceText(ImportPlan::Duplicate duplicate)
{
    switch (duplicate) {
    case ImportPlan::Duplicate::Skip:
        return QStringLiteral("Skip");
    case ImportPlan::Duplicate::Replace:
        return QStringLiteral("Replace");
    case ImportPlan::Duplicate::KeepBoth:
        break;
    }
    return QStringLiteral("Keep both");
}

void RecipePlanModel::setDuplicateForAll(ImportPlan::Duplicate duplicate)
{
    // choose passes over recipes whose name is free, so only taken names get the new choice.
    for (ImportPlan::Recipe& recipe : m_plan.recipes)
        choose(recipe, duplicate);
    // Skipped for an empty plan, whose index(0, 0) would be invalid; choicesChanged is still
    // emitted.
    if (!m_plan.recipes.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Q_EMIT choicesChanged();
}

void RecipePlanModel::setAllTicked(bool ticked)
{
    // A recipe the user chose to skip stays unticked.
    for (ImportPlan::Recipe& recipe : m_plan.recipes)
        recipe.ticked = ticked && !isSkipped(recipe);
    if (!m_plan.recipes.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Q_EMIT choicesChanged();
}

std::optional<ImportPlan::Duplicate> RecipePlanModel::commonChoice() const
{
    std::optional<ImportPlan::Duplicate> common;
    for (const ImportPlan::Recipe& recipe : m_plan.recipes) {
        // Recipes with a free name have no choice that counts and are passed over. Taken names
        // with Replace, Replace, Skip give nullopt at the third; with no taken name, common stays
        // empty.
        if (!recipe.exists)
            continue;
        if (common && *common != recipe.duplicate)
            return std::nullopt;
        common = recipe.duplicate;
    }
    return common;
}

bool RecipePlanModel::isSkipped(const ImportPlan::Recipe& recipe)
{
    // A free name never counts as skipped, whatever its duplicate field holds.
    return recipe.exists && recipe.duplicate == ImportPlan::Duplicate::Skip;
}

// Skipping a taken name unticks the recipe; ticking a skipped recipe again keeps both.
void RecipePlanModel::choose(ImportPlan::Recipe& recipe, ImportPlan::Duplicate duplicate)
{
    // A free name keeps its duplicate field as it is, so choose never unticks it.
    if (!recipe.exists)
        return;
    recipe.duplicate = duplicate;
    if (duplicate == ImportPlan::Duplicate::Skip)
        recipe.ticked = false;
}

int RecipePlanModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_plan.recipes.size());
}

int RecipePlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecipePlanModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end of the plan give no data.
    if (!index.isValid() || index.row() >= m_plan.recipes.size())
        return {};
    const ImportPlan::Recipe& recipe = m_plan.recipes.at(index.row());
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::CheckStateRole)
            return recipe.ticked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) {
            // A skipped recipe shows its own name rather than finalName.
            if (recipe.exists && recipe.duplicate == ImportPlan::Duplicate::Skip)
                return recipe.name;
            return recipe.finalName();
        }
        if (role == Qt::ToolTipRole)
            return recipe.source.title;
        break;
    case ServingsColumn:
        // The number Feeds gets, with the servings as written beside it on hovering.
        if (role == Qt::DisplayRole)
            return recipe.feeds;
        if (role == Qt::ToolTipRole && !recipe.source.servings.trimmed().isEmpty())
            return recipe.source.servings;
        break;
    case IngredientsColumn:
        if (role == Qt::DisplayRole)
            return recipe.source.ingredients.size();
        break;
    case TakenColumn:
        // For a free name this column is empty in every role, matching flags, which makes the cell
        // editable only for taken names.
        if (!recipe.exists)
            break;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return choiceText(recipe.duplicate);
        // The delegate's list of options, in the order of Duplicates.
        if (role == ChoiceDelegate::ChoicesRole) {
            QStringList choices;
            for (ImportPlan::Duplicate duplicate : Duplicates)
                choices.append(choiceText(duplicate));
            return choices;
        }
        if (role == Qt::ToolTipRole)
            return QStringLiteral("The catalogue has a menu item \u201C%1\u201D.").arg(recipe.name);
        break;
    case RemarksColumn:
        // Shown on one line in the cell; the tooltip puts each remark on its own line.
        if (role == Qt::DisplayRole)
            return recipe.remarks.join(QLatin1Char(' '));
        if (role == Qt::ToolTipRole && !recipe.remarks.isEmpty())
            return recipe.remarks.join(QLatin1Char('\n'));
        break;
    default:
        break;
    }
    return {};
}

bool RecipePlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_plan.recipes.size())
        return false;
    ImportPlan::Recipe& recipe = m_plan.recipes[index.row()];
    if (index.column() == NameColumn && role == Qt::CheckStateRole) {
        // Ticking a recipe whose taken name was skipped switches it to Keep both, so a ticked
        // recipe is never a skipped one.
        recipe.ticked = value.toInt() == Qt::Checked;
        if (recipe.ticked && isSkipped(recipe))
            recipe.duplicate = ImportPlan::Duplicate::KeepBoth;
    } else if (index.column() == TakenColumn && role == Qt::EditRole && recipe.exists) {
        const QString text = value.toString();
        // The editor hands back the displayed text, so it is mapped back to its value by comparing
        // it with choiceText; any other text is refused.
        const auto chosen = std::find_if(Duplicates.cbegin(), Duplicates.cend(),
            [&text](ImportPlan::Duplicate duplicate) { return choiceText(duplicate) == text; });
        if (chosen == Duplicates.cend())
            return false;
        choose(recipe, *chosen);
    } else {
        return false;
    }
    // The whole row is reported, because one edit can change the tick, the name shown and the
    // choice together.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    Q_EMIT choicesChanged();
    return true;
}

Qt::ItemFlags RecipePlanModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsUserCheckable;
    // The choice is editable only in an existing row whose name is taken.
    if (index.column() == TakenColumn && index.row() < m_plan.recipes.size()
        && m_plan.recipes.at(index.row()).exists)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant RecipePlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display text is given here; every other request goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Menu Item");
    case ServingsColumn:
        return QStringLiteral("Servings");
    case IngredientsColumn:
        return QStringLiteral("Ingredients");
    case TakenColumn:
        return QStringLiteral("Name Taken");
    case RemarksColumn:
        return QStringLiteral("Remarks");
    default:
        return {};
    }
}

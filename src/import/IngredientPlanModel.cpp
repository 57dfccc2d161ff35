/*
 * Shows each distinct ingredient of an ImportPlan as one table row and lets only the "Becomes"
 * column be edited. Choices are written straight into the plan, which the model holds by
 * reference, so the plan must outlive the model. The list of choices is built once in the
 * constructor, and data hands it out under ChoiceDelegate::ChoicesRole. setData marks a row as
 * chosen, which can change its colour and its "Found" text, so it reports the whole row as
 * changed.
 */
#include "import/IngredientPlanModel.h"

#include "import/ChoiceDelegate.h"
#include "storage/TextOrder.h"

#include <QBrush>
#include <QColor>

IngredientPlanModel::IngredientPlanModel(ImportPlan& plan, const QStringList& vocabulary, QObject* parent)
    : QAbstractTableModel(parent)
    , m_plan(plan)
{
    // A sorted copy, so the caller's list keeps its order; one extra slot is reserved for the
    // as-written entry, which goes first so it stands above every vocabulary name.
    QStringList names = vocabulary;
    TextOrder::sortAscending(names);
    m_choices.reserve(names.size() + 1);
    m_choices.append(asWrittenChoice());
    m_choices += names;
}

int IngredientPlanModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_plan.ingredients.size());
}

int IngredientPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString IngredientPlanModel::foundText(const ImportPlan::Ingredient& ingredient) const
{
    // The order of checks matters. A row kept as written always reads "New ingredient". A
    // vocabulary name that differs from the found one means the user picked another. Only
    // otherwise is the kind of match told, and Kind::None also reads "Changed".
    if (ingredient.asWritten)
        return QStringLiteral("New ingredient");
    if (ingredient.vocabularyName != ingredient.foundName)
        return QStringLiteral("Changed");
    switch (ingredient.found) {
    case IngredientMatcher::Kind::Exact:
        return QStringLiteral("Same name");
    case IngredientMatcher::Kind::Remembered:
        return QStringLiteral("Remembered");
    case IngredientMatcher::Kind::Proposed:
        return QStringLiteral("Proposed");
    case IngredientMatcher::Kind::None:
        break;
    }
    return QStringLiteral("Changed");
}

QVariant IngredientPlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_plan.ingredients.size())
        return {};
    const ImportPlan::Ingredient& ingredient = m_plan.ingredients.at(index.row());
    switch (index.column()) {
    case WrittenColumn:
        if (role == Qt::DisplayRole)
            return ingredient.written;
        break;
    case UsesColumn:
        if (role == Qt::DisplayRole)
            return ingredient.uses;
        break;
    case BecomesColumn:
        if (role == Qt::DisplayRole)
            return ingredient.asWritten ? ingredient.written : ingredient.vocabularyName;
        if (role == Qt::EditRole)
            return ingredient.asWritten ? asWrittenChoice() : ingredient.vocabularyName;
        if (role == ChoiceDelegate::ChoicesRole)
            return m_choices;
        // The highlight ends as soon as setData sets chosen, even when the user picks the proposed
        // name again.
        if (role == Qt::ForegroundRole && ingredient.found == IngredientMatcher::Kind::Proposed
            && !ingredient.chosen)
            return QBrush(QColor(0, 0, 160)); // a proposal still to be looked at
        break;
    case FoundColumn:
        if (role == Qt::DisplayRole)
            return foundText(ingredient);
        break;
    default:
        break;
    }
    return {};
}

bool IngredientPlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != BecomesColumn || role != Qt::EditRole
        || index.row() >= m_plan.ingredients.size())
        return false;
    ImportPlan::Ingredient& ingredient = m_plan.ingredients[index.row()];
    const QString chosen = value.toString();
    // vocabularyName is left as it was; only asWritten decides what the row shows.
    if (chosen == asWrittenChoice()) {
        ingredient.asWritten = true;
    } else if (!chosen.isEmpty()) {
        ingredient.asWritten = false;
        ingredient.vocabularyName = chosen;
    } else {
        // An empty choice is refused, so the row stays unchanged and is not marked chosen.
        return false;
    }
    ingredient.chosen = true;
    // The whole row is reported because the shown name, the "Found" text and the colour can all
    // change.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags IngredientPlanModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == BecomesColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant IngredientPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case WrittenColumn:
        return QStringLiteral("Ingredient as Written");
    case UsesColumn:
        return QStringLiteral("Used");
    case BecomesColumn:
        return QStringLiteral("Becomes");
    case FoundColumn:
        return QStringLiteral("Found");
    default:
        return {};
    }
}

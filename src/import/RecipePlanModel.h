#pragma once

#include "import/ImportPlan.h"

#include <QAbstractTableModel>
#include <optional>

// The recipes of an import plan as the preview lists them: a tick to import each, the menu item's
// final name, the number Feeds gets, ingredient count, what happens when the name is taken, and what the
// reader could not read.
class RecipePlanModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        ServingsColumn,
        IngredientsColumn,
        TakenColumn,
        RemarksColumn,
        ColumnCount
    };

    RecipePlanModel(ImportPlan& plan, QObject* parent);

    static QString choiceText(ImportPlan::Duplicate duplicate);

    // Every recipe whose name is taken gets the same choice.
    void setDuplicateForAll(ImportPlan::Duplicate duplicate);
    void setAllTicked(bool ticked);
    // The choice all recipes with a taken name share; none when they differ or no name is taken.
    std::optional<ImportPlan::Duplicate> commonChoice() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void choicesChanged();

private:
    static bool isSkipped(const ImportPlan::Recipe& recipe);
    static void choose(ImportPlan::Recipe& recipe, ImportPlan::Duplicate duplicate);

    ImportPlan& m_plan;
};

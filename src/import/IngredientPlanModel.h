#pragma once

#include "import/ImportPlan.h"

#include <QAbstractTableModel>
#include <QStringList>

// The distinct ingredient names of an import plan as the preview lists them: each as written,
// how often it is used, the name it becomes (a vocabulary name, or itself as a new user
// ingredient) and how that name was found.
class IngredientPlanModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        WrittenColumn,
        UsesColumn,
        BecomesColumn,
        FoundColumn,
        ColumnCount
    };

    // The first choice of the "Becomes" pop-up, before the whole vocabulary.
    static QString asWrittenChoice() { return QStringLiteral("New ingredient as written"); }

    IngredientPlanModel(ImportPlan& plan, const QStringList& vocabulary, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString foundText(const ImportPlan::Ingredient& ingredient) const;

    ImportPlan& m_plan;
    QStringList m_choices;
};

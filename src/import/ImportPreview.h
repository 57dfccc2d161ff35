#pragma once

#include "import/ImportPlan.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class IngredientPlanModel;
class RecipePlanModel;

// "Import Recipes": every recipe found, with a tick to import it and its menu item's name, and
// every distinct ingredient name with the name it becomes, before anything is written. "Import"
// hands the plan, with the user's choices, to the caller; "Cancel" changes nothing. Shown
// application-modal, without a loop of its own.
class ImportPreview : public QDialog
{
    Q_OBJECT

public:
    ImportPreview(ImportPlan plan, const QStringList& vocabulary, const QStringList& catalogueCategories,
        const QStringList& fileErrors, QWidget* parent = nullptr);

    const ImportPlan& plan() const { return m_plan; }

    QTableView* RecipeList() const { return m_recipeList; }
    QTableView* IngredientList() const { return m_ingredientList; }
    QComboBox* Category() const { return m_category; }
    QComboBox* TakenForAll() const { return m_takenForAll; }
    QLabel* Summary() const { return m_summary; }

Q_SIGNALS:
    // "Import" was pressed with at least one recipe to write; the dialog closes after it.
    void importChosen(const ImportPlan& plan);

public Q_SLOTS:
    void Import_Action();
    void Cancel_Action();

private:
    void showSummary(const QStringList& fileErrors);
    void showImportable();

    ImportPlan m_plan;
    RecipePlanModel* m_recipes = nullptr;
    IngredientPlanModel* m_ingredients = nullptr;
    QTableView* m_recipeList = nullptr;
    QTableView* m_ingredientList = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_takenForAll = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_import = nullptr;
};

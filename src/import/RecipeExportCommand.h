#pragma once

class QWidget;

// File > "Export Recipes...": the selected menu items, or all of them when none is selected, as
// one MealMaster file or as a Cooklang file per item.
namespace RecipeExportCommand {

void exportItems(QWidget* parent);

} // namespace RecipeExportCommand

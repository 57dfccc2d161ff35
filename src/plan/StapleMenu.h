#pragma once

#include <QString>

class QMenu;
class QWidget;
class RowTableView;

// Marking an ingredient as a staple, kept at home: the checkable "At Home" of a list row's
// context menu, in the shopping list and in "Ingredients Maintenance".
namespace StapleMenu {

// The context menu for one ingredient; its "At Home" action is checked for a staple.
QMenu* make(const QString& ingredient, QWidget* parent);

// Saves the staples file with the ingredient marked or not, and updates the shopping list.
// False, after telling the user, when the file could not be read or written.
bool setStaple(const QString& ingredient, bool staple);

// A context menu on the rows of the list, for the ingredient in column 0. Heading rows of the
// shopping list have none.
void install(RowTableView* list);

} // namespace StapleMenu

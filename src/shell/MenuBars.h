#pragma once

#include <QKeySequence>
#include <QString>
#include <QVector>

class QMainWindow;
class QMenuBar;
class QWidget;

// The two menu bars: MenuBar1 for every window but the calendar, MenuBar2 for the calendar.
namespace MenuBars {

enum class Kind
{
    MenuBar1,
    MenuBar2
};

struct Item
{
    QString name;
    QString caption; // "-" is a separator
    QKeySequence shortcut;
    bool applicationMenu = false; // shown in the application menu where the platform has one
};

struct Menu
{
    QString name;
    QString caption;
    QVector<Item> items;
};

const QVector<Menu>& layout(Kind kind);

// Builds the bar for a window. Each item carries its name as object name and, when chosen,
// is dispatched by name: front window first, then the application.
QMenuBar* install(QMainWindow* window, Kind kind);

// Items of one window's own, put into the File menu of its bar above "Quit"; dispatched as the
// bar's items are.
void addFileItems(QMenuBar* bar, QMainWindow* window, const QVector<Item>& items);

// Items of one window's own, put at the end of the Edit menu of its bar; dispatched as the bar's
// items are (their names must not start with "Edit", which names the editing commands).
void addEditItems(QMenuBar* bar, QMainWindow* window, const QVector<Item>& items);

// For a small dialog that shows no menu bar: the bar's commands, apart from the editing ones
// (the dialog has no text to edit), as actions of the window itself, dispatched as the bar's
// items are. Their shortcuts work while the dialog is in front, and its context menu lists them.
void addCommands(QWidget* window, Kind kind);

// The platform's standard editing command of an Edit item, on the focused text widget.
bool runEditCommand(const QString& itemName);

} // namespace MenuBars

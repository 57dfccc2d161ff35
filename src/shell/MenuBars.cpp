/*
 * Describes the two menu bars as data and turns them into Qt actions, either on a window's menu
 * bar or, for dialogs, on the window itself. Both bars share the same Edit items and Quit item.
 * Every action carries its item's name as object name, and later insertions find their place by
 * those names. When chosen, an item whose name starts with "Edit" runs on the focused text widget.
 * Any other item goes to ApplicationPort::dispatchMenuCommand with the window it was chosen from.
 */
#include "shell/MenuBars.h"

#include "shell/ApplicationPort.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace MenuBars {

namespace {

    // Shared by both bars. The separators have names of their own so that they can be found by
    // name like the other entries.
    QVector<Item> editItems()
    {
        return {
            { QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")) },
            { QStringLiteral("UntitledMenu1"), QStringLiteral("-"), {} },
            { QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")) },
            { QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")) },
            { QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")) },
            { QStringLiteral("EditClear"), QStringLiteral("&Delete"), {} },
            { QStringLiteral("UntitledMenu0"), QStringLiteral("-"), {} },
            { QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
                QKeySequence(QStringLiteral("Ctrl+A")) },
        };
    }

    // Where the platform has no application menu (Linux, Windows) the quit command has to live
    // somewhere the user finds it: the end of the File menu.
    Item quitItem()
    {
        // QKeySequence::Quit is the platform's standard quit key, and on some platforms it has no
        // binding at all.
        return { QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QKeySequence(QKeySequence::Quit) };
    }

    // Built once through layout(), which install and addCommands both read.
    QVector<Menu> buildMenuBar1()
    {
        return {
            { QStringLiteral("FileMenu"), QStringLiteral("&File"),
                { { QStringLiteral("FilePrintHelp"), QStringLiteral("Print Help"),
                      QKeySequence(QStringLiteral("Ctrl+P")) },
                    quitItem() } },
            { QStringLiteral("EditMenu"), QStringLiteral("&Edit"), editItems() },
            { QStringLiteral("CheckforUpdateMenu"), QStringLiteral("Check for Update"),
                { { QStringLiteral("CheckforUpdateCheckNow"), QStringLiteral("Check Now"), {} } } },
            { QStringLiteral("HelpMenu"), QStringLiteral("Vorello Help"),
                { { QStringLiteral("HelpShow"), QStringLiteral("Show"), {} },
                    { QStringLiteral("HelpAbout"), QStringLiteral("About..."), {}, true } } },
        };
    }

    QVector<Menu> buildMenuBar2()
    {
        return {
            { QStringLiteral("FileMenu"), QStringLiteral("&File"),
                { { QStringLiteral("FilePageSetup"), QStringLiteral("Page Setup..."),
                      QKeySequence(QStringLiteral("Ctrl+Shift+P")) },
                    quitItem() } },
            { QStringLiteral("EditMenu"), QStringLiteral("&Edit"), editItems() },
            { QStringLiteral("HelpMenu"), QStringLiteral("Help"),
                { { QStringLiteral("HelpShow"), QStringLiteral("Show"), {} },
                    { QStringLiteral("HelpAbout"), QStringLiteral("About..."), {}, true } } },
        };
    }

    // The text widgets share the names of their editing functions; only deleting differs.
    template<typename TextWidget, typename DeleteSelection>
    bool runEditCommandOn(TextWidget* edit, const QString& itemName, DeleteSelection deleteSelection)
    {
        // Any name that is not one of the six editing commands returns false, leaving the caller
        // to go on.
        if (itemName == QLatin1String("EditUndo"))
            edit->undo();
        else if (itemName == QLatin1String("EditCut"))
            edit->cut();
        else if (itemName == QLatin1String("EditCopy"))
            edit->copy();
        else if (itemName == QLatin1String("EditPaste"))
            edit->paste();
        else if (itemName == QLatin1String("EditClear"))
            deleteSelection();
        else if (itemName == QLatin1String("EditSelectAll"))
            edit->selectAll();
        else
            return false;
        return true;
    }

    // This prefix decides where an item goes: to the focused text widget instead of to the
    // dispatcher. A window's own items must therefore not use it.
    bool isEditItem(const QString& name)
    {
        return name.startsWith(QLatin1String("Edit"));
    }

    // The action of one item, dispatched by its name as chosen from the window given.
    QAction* makeAction(const Item& item, QObject* parent, QWidget* window)
    {
        auto* action = new QAction(item.caption, parent);
        action->setObjectName(item.name);
        action->setShortcut(item.shortcut);
        // The Quit and About roles let Qt move these items into the platform's application menu.
        // NoRole keeps every other item in its menu, rather than letting Qt move it by its
        // caption.
        if (item.name == QLatin1String("FileQuit"))
            action->setMenuRole(QAction::QuitRole);
        else if (item.name == QLatin1String("HelpAbout"))
            action->setMenuRole(QAction::AboutRole);
        else if (item.applicationMenu || item.name == QLatin1String("CheckforUpdateCheckNow"))
            action->setMenuRole(QAction::ApplicationSpecificRole);
        else
            action->setMenuRole(QAction::NoRole);
        // The item is only a reference into the layout, so the lambda captures a copy of the name.
        const QString name = item.name;
        // Passing window as the context ends the connection when the window is destroyed, so the
        // lambda never uses a window that is gone.
        QObject::connect(action, &QAction::triggered, window, [name, window] {
            if (isEditItem(name)) {
                // Editing commands never reach the dispatcher, even when no text widget has focus.
                runEditCommand(name);
                return;
            }
            // The application may not exist yet, or may already be gone; the click is then
            // ignored.
            if (ApplicationPort* application = ApplicationPort::instance())
                application->dispatchMenuCommand(name, window);
        });
        return action;
    }

} // namespace

const QVector<Menu>& layout(Kind kind)
{
    // Function-local statics are built on the first call only, and later calls return the same
    // vectors.
    static const QVector<Menu> bar1 = buildMenuBar1();
    static const QVector<Menu> bar2 = buildMenuBar2();
    // Every kind other than MenuBar1 gets the calendar's bar.
    return kind == Kind::MenuBar1 ? bar1 : bar2;
}

QMenuBar* install(QMainWindow* window, Kind kind)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(kind == Kind::MenuBar1 ? QStringLiteral("MenuBar1") : QStringLiteral("MenuBar2"));
    for (const Menu& menuSpec : layout(kind)) {
        QMenu* menu = bar->addMenu(menuSpec.caption);
        menu->setObjectName(menuSpec.name);
        for (const Item& item : menuSpec.items) {
            // A separator takes the item's name, just as actions do, so later insertions can find
            // it.
            if (item.caption == QLatin1String("-")) {
                menu->addSeparator()->setObjectName(item.name);
                continue;
            }
            menu->addAction(makeAction(item, menu, window));
        }
    }
    // QMainWindow takes ownership of the new bar and deletes any bar the window had before.
    window->setMenuBar(bar);
    return bar;
}

namespace {

    // The items into the menu, before the action given (nullptr: at the end).
    void insertItems(QMenuBar* bar, const QString& menuName, const QString& beforeName, QMainWindow* window,
        const QVector<Item>& items)
    {
        // addMenu makes each menu a direct child of the bar. When no menu has this name, nothing
        // is added.
        auto* menu = bar->findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
        if (!menu)
            return;
        // When beforeName is not found, before stays nullptr and the items are appended. Each item
        // goes in before the same action, so items A and B end up in the order A, B, Quit.
        QAction* before = beforeName.isEmpty() ? nullptr : menu->findChild<QAction*>(beforeName);
        for (const Item& item : items) {
            if (item.caption == QLatin1String("-")) {
                // With before as nullptr, the separator is appended at the end.
                QAction* separator = menu->insertSeparator(before);
                separator->setObjectName(item.name);
                continue;
            }
            menu->insertAction(before, makeAction(item, menu, window));
        }
    }

} // namespace

void addFileItems(QMenuBar* bar, QMainWindow* window, const QVector<Item>& items)
{
    insertItems(bar, QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), window, items);
}

void addEditItems(QMenuBar* bar, QMainWindow* window, const QVector<Item>& items)
{
    insertItems(bar, QStringLiteral("EditMenu"), QString(), window, items);
}

void addCommands(QWidget* window, Kind kind)
{
    // For MenuBar1 this gives Print Help, Quit, a separator, Check Now, a separator, Show and
    // About.
    for (const Menu& menu : layout(kind)) {
        if (menu.name == QLatin1String("EditMenu"))
            continue;
        // A separator goes only between groups: none is added before the first group unless the
        // window already had actions.
        if (!window->actions().isEmpty()) {
            auto* separator = new QAction(window);
            separator->setSeparator(true);
            window->addAction(separator);
        }
        for (const Item& item : menu.items) {
            if (item.caption != QLatin1String("-"))
                window->addAction(makeAction(item, window, window));
        }
    }
    // A right-click on the dialog then lists these actions as its context menu.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool runEditCommand(const QString& itemName)
{
    // The focus widget may be nullptr, in which case every cast fails and the result is false.
    QWidget* focus = QApplication::focusWidget();
    // QLineEdit::del removes the selection, or the character right of the cursor when nothing is
    // selected.
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return runEditCommandOn(line, itemName, [line] { line->del(); });
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return runEditCommandOn(text, itemName, [text] { text->textCursor().removeSelectedText(); });
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return runEditCommandOn(plain, itemName, [plain] { plain->textCursor().removeSelectedText(); });
    return false;
}

} // namespace MenuBars

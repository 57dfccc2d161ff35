/*
 * Builds a context menu whose one checkable action mirrors the staples file, and writes the user's
 * choice back through setStaple, which also tells an open shopping list. The staples file is read
 * again for each menu and again for each change.
 */
#include "plan/StapleMenu.h"

#include "plan/ShList.h"
#include "plan/ShoppingListModel.h"
#include "plan/Staples.h"
#include "platform/Platform.h"
#include "platform/RowTableView.h"
#include "shell/ApplicationPort.h"
#include "shell/WindowRegistry.h"

#include <QMenu>

namespace StapleMenu {

QMenu* make(const QString& ingredient, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("StapleMenu"));
    QAction* atHome = menu->addAction(QStringLiteral("At Home"));
    atHome->setObjectName(QStringLiteral("AtHome"));
    atHome->setCheckable(true);
    Staples staples;
    const bool readable = staples.load() == TaggedLinesFile::ReadStatus::Ok;
    // An unreadable file leaves the action unchecked; the error is shown only when the user
    // toggles it.
    atHome->setChecked(readable && staples.contains(ingredient));
    QObject::connect(
        atHome, &QAction::triggered, menu, [ingredient](bool checked) { setStaple(ingredient, checked); });
    return menu;
}

bool setStaple(const QString& ingredient, bool staple)
{
    Staples staples;
    if (staples.load() != TaggedLinesFile::ReadStatus::Ok) {
        Platform::messageBoxes().message(Staples::file().unreadableMessage());
        return false;
    }
    staples.setStaple(ingredient, staple);
    const SaveResult result = staples.save();
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(Staples::file().filePath(), result));
        return false;
    }
    // With no application or no open list, the file is still saved and the result is true.
    if (ApplicationPort* application = ApplicationPort::instance()) {
        if (ShList* list = application->windows().existing<ShList>())
            list->staplesChanged();
    }
    return true;
}

void install(RowTableView* list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [list](const QPoint& position) {
        const QModelIndex index = list->indexAt(position);
        if (!index.isValid())
            return;
        if (auto* model = qobject_cast<ShoppingListModel*>(list->rowModel());
            model && model->isHeadingRow(index.row()))
            return;
        list->selectOnly(index.row());
        // The ingredient is the text in column 0 of the row that was clicked.
        QMenu* menu = make(list->model()->index(index.row(), 0).data().toString(), list);
        menu->exec(list->viewport()->mapToGlobal(position));
        // exec returns once the menu closes; the menu is deleted later, or it would stay a child
        // of the list until the list goes.
        menu->deleteLater();
    });
}

} // namespace StapleMenu

/*
 * A self-deleting hint dialog with one bold, default OK button. Pressing it asks the catalogue
 * commands to start editing the selected row, then closes the dialog.
 */
#include "catalogue/EditPrompt.h"

#include "shell/ApplicationPort.h"
#include "shell/CatalogueCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EditPrompt::EditPrompt()
{
    setObjectName(QStringLiteral("EditPrompt"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The dialog is deleted on close, so each prompt is a new object.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* text
        = new QLabel(QStringLiteral("If you prefer, you may double-click a Menu Item to edit it."), this);
    text->setObjectName(QStringLiteral("StaticText1"));
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PushButton1"));
    QFont font = ok->font();
    font.setBold(true);
    ok->setFont(font);
    // As the default button, OK is what Return presses.
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &EditPrompt::PushButton1_Action);
}

void EditPrompt::PushButton1_Action()
{
    // The row selected now, whatever it is: the editor deals with a category row.
    if (ApplicationPort* application = ApplicationPort::instance())
        application->catalogueCommands().startEditing();
    // The dialog closes even when there is no application instance to start editing through.
    close();
}

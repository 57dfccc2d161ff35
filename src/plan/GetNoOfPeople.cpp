/*
 * Dialog that asks how many persons to plan for and then opens the plan. The field takes up to
 * four digits. Enter becomes the default button once the text reads as a number above zero.
 * Accepting stores the text in Module1::NP, re-enables the catalogue's item buttons, hides any
 * shopping list, brings the plan window to the front and closes the dialog.
 */
#include "plan/GetNoOfPeople.h"

#include "plan/ActivityMenu.h"
#include "plan/MealPlanning.h"
#include "plan/Quantity.h"
#include "plan/ShList.h"
#include "platform/AccessibleNames.h"
#include "platform/Platform.h"
#include "platform/RowTableView.h"
#include "shell/ApplicationPort.h"
#include "shell/CataloguePort.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

GetNoOfPeople::GetNoOfPeople()
{
    setObjectName(QStringLiteral("GetNoOfPeople"));
    // Each close(), from Enter or Cancel, also deletes the dialog, so no pointer to it should
    // outlive that call.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Plan for how many persons?"), this);
    prompt->setObjectName(QStringLiteral("StaticText1"));
    QFont bold = prompt->font();
    bold.setBold(true);
    prompt->setFont(bold);
    layout->addWidget(prompt);

    // Digits only, at most four: what is read back is exactly what was typed.
    m_persons = new QLineEdit(this);
    m_persons->setObjectName(QStringLiteral("NoPersons"));
    AccessibleNames::labelFor(prompt, m_persons);
    m_persons->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_persons));
    m_persons->setMaxLength(4);
    m_persons->setAlignment(Qt::AlignCenter);
    m_persons->setFont(bold);
    layout->addWidget(m_persons);

    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_enter = new QPushButton(QStringLiteral("Enter"), this);
    m_enter->setObjectName(QStringLiteral("PushButton1"));
    for (QPushButton* button : { m_cancel, m_enter }) {
        // Neither button becomes default just by taking focus, so Return does nothing until
        // NoPersons_TextChange sets Enter as default.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Keeps the layout's height and at least 260 pixels of width, and fixes that size.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));

    connect(m_persons, &QLineEdit::textChanged, this, &GetNoOfPeople::NoPersons_TextChange);
    connect(m_enter, &QPushButton::clicked, this, &GetNoOfPeople::PushButton1_Action);
    connect(m_cancel, &QPushButton::clicked, this, &GetNoOfPeople::Cancel_Action);
    Event_Open();
}

void GetNoOfPeople::Event_Open()
{
    m_enter->setDefault(false);
    m_persons->setFocus();
}

void GetNoOfPeople::NoPersons_TextChange()
{
    // For example "12" reads as 12 and makes Enter the default, while "0" or an empty field do
    // not.
    if (Quantity::readNumber(m_persons->text()) > 0)
        m_enter->setDefault(true);
}

void GetNoOfPeople::PushButton1_Action()
{
    // Enter can still be clicked with an empty or zero field. The dialog then shows the message
    // and stays open.
    if (Quantity::readNumber(m_persons->text()) <= 0) {
        Platform::messageBoxes().message(QStringLiteral("Please enter the number of persons to be fed."));
        return;
    }
    Module1::NP = m_persons->text();
    ApplicationPort* application = ApplicationPort::instance();
    WindowRegistry& windows = application->windows();
    if (CataloguePort* main = application->catalogue()) {
        main->setItemButtonsEnabled(true);
        MealPlanning::showMenuItemAndIngredients(*main);
    }
    if (ShList* shoppingList = windows.existing<ShList>())
        shoppingList->hide();
    auto* plan = windows.get<ActivityMenu>(WindowRegistry::Creation::Hidden);
    // Copies the plan window's current description into Module1::ActDescription.
    Module1::ActDescription = plan->ActivityDescription()->text();
    WindowRegistry::bringToFront(plan);
    plan->ExtendedIngredients()->setFocus();
    close();
}

void GetNoOfPeople::Cancel_Action()
{
    close();
}

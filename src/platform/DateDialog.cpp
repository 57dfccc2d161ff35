/*
 * Builds a form with one date edit per Field, with Cancel and OK buttons below it, and deletes
 * itself when closed. addTextField appends a line edit to the same form, which it finds as the
 * dialog layout's first item, so it belongs after the constructor and before ask. OK collects the
 * dates in field order, together with the text, and closes only when there is no accept callback
 * or the callback returns true.
 */
#include "platform/DateDialog.h"

#include "platform/AccessibleNames.h"
#include "platform/PushButtons.h"
#include "platform/SingleLineValidator.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DateDialog::DateDialog(
    QWidget* parent, const QString& title, const QVector<Field>& dates, QDate first, QDate last)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DateDialog"));
    setWindowTitle(title);
    // Because the dialog is deleted on close, the pointers returned by dateField and textField
    // must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const Field& field : dates) {
        auto* label = new QLabel(field.label, this);
        auto* edit = new QDateEdit(this);
        // The names run Date0, Date1 and so on in field order, since m_dates.size() is read before
        // the append.
        edit->setObjectName(QStringLiteral("Date%1").arg(m_dates.size()));
        edit->setCalendarPopup(true);
        edit->setDateRange(first, last);
        // Never a two-digit year.
        edit->setDisplayFormat(QStringLiteral("ddd d MMMM yyyy"));
        edit->setDate(field.date);
        AccessibleNames::labelFor(label, edit);
        form->addRow(label, edit);
        m_dates.append(edit);
    }
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* cancel = PushButtons::make(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    QPushButton* ok = PushButtons::make(this, QStringLiteral("OK"), QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &DateDialog::OK_Action);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void DateDialog::addTextField(const QString& label, const QString& text)
{
    // Item 0 is the form that the constructor added first and item 1 is the row of buttons, so the
    // text row lands under the dates.
    auto* form = qobject_cast<QFormLayout*>(layout()->itemAt(0)->layout());
    auto* caption = new QLabel(label, this);
    m_text = new QLineEdit(text, this);
    m_text->setObjectName(QStringLiteral("Text"));
    SingleLineValidator::install(m_text);
    AccessibleNames::labelFor(caption, m_text);
    form->addRow(caption, m_text);
}

QString DateDialog::longDate(const QDate& date)
{
    return date.toString(QStringLiteral("dddd d MMMM yyyy"));
}

void DateDialog::ask()
{
    show();
    raise();
    activateWindow();
    // Focus goes to the text field only when it is empty; otherwise it goes to the first date,
    // which needs at least one date field.
    if (m_text && m_text->text().isEmpty())
        m_text->setFocus();
    else
        m_dates.first()->setFocus();
}

void DateDialog::OK_Action()
{
    QVector<QDate> dates;
    dates.reserve(m_dates.size());
    for (const QDateEdit* edit : qAsConst(m_dates))
        dates.append(edit->date());
    // With no accept callback, OK simply closes the dialog.
    if (m_accept && !m_accept(dates, m_text ? m_text->text() : QString()))
        return;
    close();
}

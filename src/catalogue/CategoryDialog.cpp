/*
 * Lays out the category dialogs: a bold label over a centred, single-line name field, then Cancel
 * and Enter side by side. Each edit of the field runs Category_TextChange, so Enter is enabled and
 * default only while the field holds text. Enter_Action is left to each subclass, and Cancel just
 * closes.
 */
#include "catalogue/CategoryDialog.h"

#include "platform/AccessibleNames.h"
#include "platform/SingleLineValidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes the widget's own font bold and hands the widget back, so it can wrap a new-expression.
template<typename W> W* bold(W* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

} // namespace

CategoryDialog::CategoryDialog(const QString& title)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing deletes the dialog, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QGridLayout(this);
    auto* label = bold(new QLabel(QStringLiteral("Category Name:"), this));
    label->setObjectName(QStringLiteral("StaticText1"));
    m_category = new QLineEdit(this);
    m_category->setObjectName(QStringLiteral("Category"));
    AccessibleNames::labelFor(label, m_category);
    SingleLineValidator::install(m_category);
    m_category->setAlignment(Qt::AlignCenter);
    m_category->setMinimumWidth(240);
    m_cancel = bold(new QPushButton(QStringLiteral("Cancel"), this));
    m_cancel->setObjectName(QStringLiteral("MyCancel"));
    m_enter = bold(new QPushButton(QStringLiteral("Enter"), this));
    m_enter->setObjectName(QStringLiteral("Enter"));
    // Neither button becomes default just by taking focus: Category_TextChange alone decides which
    // one Return presses.
    for (QPushButton* button : { m_cancel, m_enter })
        button->setAutoDefault(false);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_category, 1, 0, 1, 2);
    layout->addWidget(m_cancel, 2, 0);
    layout->addWidget(m_enter, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_category, &QLineEdit::textChanged, this, &CategoryDialog::Category_TextChange);
    connect(m_cancel, &QPushButton::clicked, this, &CategoryDialog::MyCancel_Action);
    connect(m_enter, &QPushButton::clicked, this, &CategoryDialog::Enter_Action);
    // Run once so that the empty field starts with Enter disabled and Cancel as the default.
    Category_TextChange();
}

void CategoryDialog::Category_TextChange()
{
    const bool named = !m_category->text().isEmpty();
    m_enter->setEnabled(named);
    m_enter->setDefault(named);
    m_cancel->setDefault(!named);
}

void CategoryDialog::MyCancel_Action()
{
    close();
}

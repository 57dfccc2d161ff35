/*
 * Builds the find bar: a mode switch, a stack of each mode's controls (the Find field first), a
 * count label and Close, with a notice row beneath. The switch's index and the stack's page stay
 * in step: addMode appends to both, and each index change is copied to the stack before
 * modeChanged is emitted. The field's text and the Close button reach the bar's users as the bar's
 * own signals.
 */
#include "catalogue/FindBar.h"

#include "platform/PushButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

FindBar::FindBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    m_modes = new QComboBox(this);
    m_modes->setObjectName(QStringLiteral("FindMode"));
    m_modes->setAccessibleName(QStringLiteral("Mode"));
    m_modes->addItem(QStringLiteral("Find"));
    m_modes->hide(); // until there is a second mode

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setAccessibleName(QStringLiteral("Find"));
    m_field->setPlaceholderText(QStringLiteral("Name, category, ingredient or note"));
    m_field->setClearButtonEnabled(true);
    m_controls = new QStackedWidget(this);
    m_controls->setObjectName(QStringLiteral("FindControls"));
    // As high as the mode's controls: a stack of widgets would otherwise take every free pixel,
    // and the list keeps the rest of the window.
    m_controls->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_controls->addWidget(m_field);
    // The bar takes its preferred width but is never taller than its contents, so it does not eat
    // into the list's height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_close = PushButtons::make(this, QStringLiteral("FindClose"), QStringLiteral("Close"));
    m_notice = new QLabel(QStringLiteral("Rows cannot be dragged while the list is narrowed."), this);
    m_notice->setObjectName(QStringLiteral("FindNotice"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_modes, 0, 0);
    layout->addWidget(m_controls, 0, 1);
    layout->addWidget(m_count, 0, 2);
    layout->addWidget(m_close, 0, 3);
    layout->addWidget(m_notice, 1, 0, 1, 4);
    // Column 1, the current mode's controls, takes any spare width.
    layout->setColumnStretch(1, 1);

    connect(m_field, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(m_close, &QPushButton::clicked, this, &FindBar::closeRequested);
    connect(m_modes, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_controls->setCurrentIndex(index);
        Q_EMIT modeChanged(index);
    });
}

int FindBar::addMode(const QString& name, QWidget* controls)
{
    m_modes->addItem(name);
    m_controls->addWidget(controls);
    // Showing the switch on every call is enough, because the first mode added already makes the
    // count two.
    m_modes->show();
    // The new mode's number is its index in the switch, for example 1 for the first mode added
    // after Find.
    return m_modes->count() - 1;
}

int FindBar::mode() const
{
    return m_modes->currentIndex();
}

void FindBar::setMode(int mode)
{
    m_modes->setCurrentIndex(mode);
}

QString FindBar::countText(int shown, int total)
{
    QLocale grouped = QLocale::c();
    // The C locale's default options omit group separators; clearing them turns grouping back on,
    // so 10000 is written "10,000".
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return QStringLiteral("%1 of %2").arg(grouped.toString(shown), grouped.toString(total));
}

void FindBar::setCount(int shown, int total)
{
    m_count->setText(countText(shown, total));
}

QString FindBar::count() const
{
    return m_count->text();
}

/*
 * Builds the Have mode's controls. One row holds an editable ingredient box completed from the
 * vocabulary's names, an amount field, a unit box and Add; the row below holds the current list,
 * Remove and a status label. m_entries mirrors the list's file. Each edit reads the file afresh,
 * applies the change and saves, and only then updates m_entries and emits haveChanged. m_readable
 * records whether the file could last be read and gates both buttons. setChosen shrinks the panel
 * to nothing while another mode is shown.
 */
#include "catalogue/HavePanel.h"

#include "plan/UnitKinds.h"
#include "platform/AccessibleNames.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "storage/AtomicSave.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <utility>

namespace {

// How an entry is listed: "Butter" with no amount, "Butter (250 g)" with an amount and unit, and
// "Butter (250)" when the unit is blank.
QString entryText(const HaveList::Entry& entry)
{
    if (!entry.hasAmount())
        return entry.ingredient;
    const QString unit = entry.unit.trimmed();
    return unit.isEmpty() ? QStringLiteral("%1 (%2)").arg(entry.ingredient, entry.amount)
                          : QStringLiteral("%1 (%2 %3)").arg(entry.ingredient, entry.amount, unit);
}

} // namespace

HavePanel::HavePanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_names = new QStringListModel(this);
    m_ingredient = new QComboBox(this);
    m_ingredient->setObjectName(QStringLiteral("HaveIngredient"));
    m_ingredient->setAccessibleName(QStringLiteral("Ingredient"));
    m_ingredient->setEditable(true);
    m_ingredient->setInsertPolicy(QComboBox::NoInsert);
    m_ingredient->setModel(m_names);
    // Nothing is preselected, so the field starts empty and shows its placeholder.
    m_ingredient->setCurrentIndex(-1);
    m_ingredient->setMaxVisibleItems(25);
    m_ingredient->setMinimumContentsLength(6);
    m_ingredient->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ingredient->lineEdit()->setPlaceholderText(QStringLiteral("Ingredient"));
    // Any part of a name finds it: "flour" offers every "Baking - Flour - ...".
    m_ingredient->completer()->setFilterMode(Qt::MatchContains);
    m_ingredient->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_ingredient->completer()->setCompletionMode(QCompleter::PopupCompletion);

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("HaveAmount"));
    m_amount->setAccessibleName(QStringLiteral("Amount"));
    m_amount->setPlaceholderText(QStringLiteral("Amount"));
    // Allows up to 12 whole digits and 6 decimals. A lone "." or empty text passes here but fails
    // isAmount, so addEntry stores no amount for it.
    m_amount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,6})?")), m_amount));
    // Just wide enough for the placeholder plus a margin.
    m_amount->setFixedWidth(m_amount->fontMetrics().horizontalAdvance(QStringLiteral("Amount")) + 24);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("HaveUnit"));
    m_unit->setAccessibleName(QStringLiteral("Unit"));
    m_unit->addItems(UnitKinds::editorUnits());
    m_unit->setMaxVisibleItems(28);
    m_add = PushButtons::make(this, QStringLiteral("HaveAdd"), QStringLiteral("Add"));

    auto* haveLabel = new QLabel(QStringLiteral("I have:"), this);
    m_have = new QComboBox(this);
    m_have->setObjectName(QStringLiteral("HaveEntries"));
    m_have->setMinimumContentsLength(6);
    m_have->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AccessibleNames::labelFor(haveLabel, m_have);
    m_remove = PushButtons::make(this, QStringLiteral("HaveRemove"), QStringLiteral("Remove"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("HaveStatus"));

    auto* pick = new QHBoxLayout;
    pick->addWidget(m_ingredient, 1);
    pick->addWidget(m_amount);
    pick->addWidget(m_unit);
    pick->addWidget(m_add);
    auto* have = new QHBoxLayout;
    have->addWidget(haveLabel);
    have->addWidget(m_have, 1);
    have->addWidget(m_remove);
    have->addWidget(m_status);
    layout->addLayout(pick, 0, 0);
    layout->addLayout(have, 1, 0);

    connect(m_add, &QPushButton::clicked, this, &HavePanel::addEntry);
    connect(m_amount, &QLineEdit::returnPressed, this, &HavePanel::addEntry);
    connect(m_remove, &QPushButton::clicked, this, &HavePanel::removeEntry);
    connect(m_have, &QComboBox::activated, this, &HavePanel::entryChosen);
    connect(m_ingredient, &QComboBox::currentTextChanged, this, &HavePanel::updateButtons);
    updateButtons();
}

void HavePanel::setIngredientNames(const QStringList& names)
{
    // Keeps what the user typed across the model change: it is read first and put back afterwards
    // with no item selected.
    const QString typed = m_ingredient->currentText();
    m_names->setStringList(names);
    m_ingredient->setCurrentIndex(-1);
    m_ingredient->setEditText(typed);
}

bool HavePanel::reload()
{
    // The ingredient shown now, so the same one stays current after the list is rebuilt.
    const QString current
        = m_have->currentIndex() >= 0 ? m_entries.value(m_have->currentIndex()).ingredient : QString();
    HaveList list;
    const bool readable = list.load() == TaggedLinesFile::ReadStatus::Ok;
    const bool wasReadable = std::exchange(m_readable, readable);
    // The message appears only when the file turns unreadable, not on every reload while it stays
    // that way.
    if (!readable && wasReadable)
        Platform::messageBoxes().message(HaveList::file().unreadableMessage());
    const QVector<HaveList::Entry> entries = list.entries();
    const bool changed = entries != m_entries;
    m_entries = entries;
    // The list is also rebuilt when readability flips, since showEntries updates the buttons
    // through updateButtons.
    if (changed || readable != wasReadable)
        showEntries(current);
    // Returns true only when the entries differ; a change of readability alone is not reported.
    return changed;
}

void HavePanel::addEntry()
{
    const QString ingredient = TextLines::singleLine(m_ingredient->currentText()).trimmed();
    // Blank input adds nothing.
    if (ingredient.isEmpty())
        return;
    // The vocabulary's spelling, when the name is one of its own typed in another letter case.
    QString name = ingredient;
    // The first case-insensitive match in the vocabulary wins: typing "butter" gives "Butter" when
    // the vocabulary has it.
    for (const QString& known : m_names->stringList()) {
        if (TextOrder::equal(known, ingredient)) {
            name = known;
            break;
        }
    }
    const QString amount = m_amount->text();
    const QString unit = m_unit->currentText().trimmed();
    // The unit is kept only alongside a valid amount.
    const HaveList::Entry entry { name, HaveList::isAmount(amount) ? amount : QString(),
        HaveList::isAmount(amount) ? unit : QString() };
    // If the read or save fails, the fields keep what was typed, so the user can try again.
    if (!change([&entry](HaveList& list) { list.set(entry); }))
        return;
    m_ingredient->setCurrentIndex(-1);
    m_ingredient->clearEditText();
    m_amount->clear();
    m_unit->setCurrentIndex(0);
    showEntries(name);
}

void HavePanel::removeEntry()
{
    const int index = m_have->currentIndex();
    if (index < 0 || index >= m_entries.size())
        return;
    const QString ingredient = m_entries.at(index).ingredient;
    // After the removal m_entries has shifted, so the entry now at the same position is selected.
    // Past the end, value() gives an empty name, and the first entry is selected instead.
    if (change([&ingredient](HaveList& list) { list.remove(ingredient); }))
        showEntries(m_entries.value(index).ingredient);
}

bool HavePanel::change(const std::function<void(HaveList&)>& change)
{
    HaveList list;
    // Each edit works on a fresh read of the file, so changes made elsewhere since the last reload
    // are kept.
    if (list.load() != TaggedLinesFile::ReadStatus::Ok) {
        m_readable = false;
        Platform::messageBoxes().message(HaveList::file().unreadableMessage());
        return false;
    }
    m_readable = true;
    change(list);
    const GuardedSave::Result result = list.save();
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(HaveList::file().filePath(), result));
        return false;
    }
    // m_entries follows the content only after a successful save.
    m_entries = list.entries();
    Q_EMIT haveChanged();
    return true;
}

void HavePanel::showEntries(const QString& current)
{
    m_have->clear();
    // The first entry is current unless another matches `current`; an empty list has no current
    // entry.
    int currentIndex = m_entries.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        m_have->addItem(entryText(m_entries.at(i)));
        if (TextOrder::equal(m_entries.at(i).ingredient, current))
            currentIndex = i;
    }
    m_have->setCurrentIndex(currentIndex);
    updateButtons();
}

void HavePanel::entryChosen(int index)
{
    // The chosen ingredient in the fields, to change its amount.
    if (index < 0 || index >= m_entries.size())
        return;
    const HaveList::Entry& entry = m_entries.at(index);
    m_ingredient->setEditText(entry.ingredient);
    m_amount->setText(entry.amount);
    // Matches the whole text without regard to case; a unit that is not among the editor's units
    // shows the first one.
    const int unit = m_unit->findText(entry.unit, Qt::MatchFixedString);
    m_unit->setCurrentIndex(unit >= 0 ? unit : 0);
}

void HavePanel::updateButtons()
{
    m_add->setEnabled(m_readable && !m_ingredient->currentText().trimmed().isEmpty());
    m_remove->setEnabled(m_readable && m_have->currentIndex() >= 0);
}

void HavePanel::setStatus(const QString& text)
{
    m_status->setText(text);
}

void HavePanel::setChosen(bool chosen)
{
    m_chosen = chosen;
    // Asks the layout to query the size hints again; they are zero while the panel is not chosen,
    // so the bar takes the height of the mode shown.
    updateGeometry();
}

QSize HavePanel::sizeHint() const
{
    return m_chosen ? QWidget::sizeHint() : QSize(0, 0);
}

QSize HavePanel::minimumSizeHint() const
{
    return m_chosen ? QWidget::minimumSizeHint() : QSize(0, 0);
}

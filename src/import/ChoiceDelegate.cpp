/*
 * Gives item views a combo box editor per cell. The choices come from the model under ChoicesRole,
 * the cell's current value is preselected, and the picked text is written back as the edit-role
 * value.
 */
#include "import/ChoiceDelegate.h"

#include <QComboBox>

QWidget* ChoiceDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QStringList choices = index.data(ChoicesRole).toStringList();
    // Without choices no editor is made, so such a cell cannot be edited through this delegate.
    if (choices.isEmpty())
        return nullptr;
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("Choice"));
    box->addItems(choices);
    box->setMaxVisibleItems(20);
    // The choice counts as soon as it is made, not only when the cell is left.
    connect(box, &QComboBox::activated, this, [this, box] {
        // createEditor is const, but emitting the delegate's signals needs a non-const object.
        auto* self = const_cast<ChoiceDelegate*>(this);
        Q_EMIT self->commitData(box);
        Q_EMIT self->closeEditor(box);
    });
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(qMax(0, box->findText(index.data(Qt::EditRole).toString())));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentText(), Qt::EditRole);
}

#pragma once

#include <QStringListModel>

// The entries of a pop-up menu (a combo box) from a list of texts. What the pop-up shows and
// measures is at most the start of each text (ShownText); the whole text is the entry's
// Qt::EditRole, which is what is taken from a chosen entry.
class PopUpEntries : public QStringListModel
{
    Q_OBJECT

public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The whole text of entry `row`; empty when there is none.
    QString entry(int row) const;
};

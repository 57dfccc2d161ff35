#pragma once

#include "catalogue/HaveList.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;

// The controls of the find bar's "Have" mode: an ingredient picked from the vocabulary (or
// typed), an optional amount and unit, "Add"; and the ingredients the user has, one of which
// "Remove" takes away. Every change is saved to the have-list file at once.
class HavePanel : public QWidget
{
    Q_OBJECT

public:
    explicit HavePanel(QWidget* parent = nullptr);

    // The names the ingredient field offers: the vocabulary's and the user's own.
    void setIngredientNames(const QStringList& names);
    // Reads the have-list file again; true when it lists other ingredients than before. When it
    // cannot be read, or is not one of ours, the user is told (once, until it can be read again)
    // and the panel offers nothing to change.
    bool reload();
    const QVector<HaveList::Entry>& entries() const { return m_entries; }

    // What the list shows, beside the ingredients: "3 ready to cook".
    void setStatus(const QString& text);

    // Whether the bar shows the panel: one not shown takes no room in the bar.
    void setChosen(bool chosen);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void addEntry();
    void removeEntry();

Q_SIGNALS:
    // The user changed the have-list.
    void haveChanged();

private:
    // Loads the file, applies `change` and saves; false (the user told) when the file could not
    // be read or written.
    bool change(const std::function<void(HaveList&)>& change);
    void showEntries(const QString& current);
    void entryChosen(int index);
    void updateButtons();

    QComboBox* m_ingredient = nullptr;
    QStringListModel* m_names = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_unit = nullptr;
    QPushButton* m_add = nullptr;
    QComboBox* m_have = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_status = nullptr;
    QVector<HaveList::Entry> m_entries;
    bool m_readable = true;
    bool m_chosen = false;
};

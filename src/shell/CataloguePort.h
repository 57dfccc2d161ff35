#pragma once

#include <QString>
#include <QStringList>

// The catalogue window as the other windows use it: its list of menu items and category rows.
class CataloguePort
{
public:
    virtual ~CataloguePort() = default;

    virtual int rowCount() const = 0;
    virtual QString rowText(int row) const = 0;
    // The first selected row, -1 with none.
    virtual int selectedRow() const = 0;
    // Whether a row equals the name (letter case ignored, as names are compared everywhere).
    virtual bool listsName(const QString& name) const = 0;
    // The selected rows' texts from the top down, category rows left out.
    virtual QStringList selectedMenuItems() const = 0;
    virtual void insertRow(int index, const QString& text) = 0;
    virtual void removeRow(int index) = 0;
    // Writes the list to its file now. False, after telling the user, when it could not be written.
    virtual bool save() = 0;
    // AddItem, EditItem and DeleteItem, disabled while the plan window picks more items.
    virtual void setItemButtonsEnabled(bool enabled) = 0;
    virtual void bringToFront() = 0;
};

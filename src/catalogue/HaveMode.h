#pragma once

#include <QObject>

class CatalogueFind;
class HavePanel;

// The find bar's "Have" mode: "what can I cook with what I have". The list shows every menu item
// of the catalogue, ranked by how many of its ingredients are missing given the staples and the
// ingredients the user has (HaveRanking), fewest first, items of equal rank in catalogue order;
// each row's tooltip names what is missing. It follows the find's index of the item files, so
// an item file changed by Vorello or by another program is ranked anew once it has been read.
class HaveMode : public QObject
{
    Q_OBJECT

public:
    explicit HaveMode(CatalogueFind* find);

    HavePanel* panel() const { return m_panel; }
    int mode() const { return m_mode; }

private:
    void modeChosen(int mode);
    void showRanked(int mode);
    void showStatus();

    CatalogueFind* m_find;
    HavePanel* m_panel;
    int m_mode = -1;
    int m_ready = 0; // items with nothing missing
};

#pragma once

#include "plan/ShoppingRow.h"
#include "storage/TextKey.h"

#include <QHash>
#include <QStringView>
#include <QVector>
#include <array>
#include <vector>

// Merges the shopping list's rows as they are gathered: rows of equal name and unit (compared
// without regard to letter case, nothing trimmed) become one row whose quantity is their sum,
// and the merged rows come out sorted by name and, within a name, by unit. It gives what sorting
// all the unmerged rows stably by name, then each name's rows stably by unit, and collapsing
// each stretch of equal name and unit into its top row gives: a merged row keeps the name and
// unit text of the first row gathered for it, and its sum is built from the last row upwards,
// every partial sum written as text and read back (at most two decimals, none above 99999).
//
// Only one row per distinct name and unit is kept, with a number for each row gathered, so a
// plan of 100,000 ingredient rows does not hold 100,000 rows of text on their way to the list.
class ShoppingListMerger
{
public:
    // Room for this many rows in all.
    void reserve(qsizetype rows);
    // The next unmerged row, in planned order.
    void add(ShoppingRow row);
    // One row per ingredient line of the item's file, scaled to the persons; nothing (and false)
    // when the item has no file.
    bool addItemRows(const QString& itemName, const QString& persons);

    bool isEmpty() const { return m_rowGroups.empty(); }
    void clear();

    // The merged rows in order; the merger is empty afterwards.
    QVector<ShoppingRow> takeMerged();

private:
    // A row's name and unit, and the name's text as kept for the merged row.
    void add(QStringView name, const QString& quantity, double quantityValue, const QString& unit);
    int unitId(const QString& unit);

    // Numbers for texts that are equal without regard to letter case, given in order of first
    // appearance; each text is folded only the first time it is seen.
    class FoldedTextIds
    {
    public:
        // The text's id; `kept` is set to the text as held here, valid until the next call.
        int id(QStringView text, const QString** kept = nullptr);
        // The place of each id's text among all the distinct texts in ascending order.
        std::vector<int> ranks() const;

    private:
        QHash<TextKey, int> m_idsOfTexts;
        QHash<QString, int> m_idsOfKeys;
        QVector<QString> m_keys;
    };

    // One distinct name and unit: the first row gathered for it.
    struct Group
    {
        ShoppingRow first;
        int nameId = 0;
        int unitId = 0;
    };

    FoldedTextIds m_names;
    FoldedTextIds m_units;
    // The units last seen: rows read from the files share a few unit strings, and a string that
    // is held here cannot change, so the same characters in memory are the same unit.
    static constexpr int RecentUnits = 8;
    std::array<QString, RecentUnits> m_recentUnits;
    std::array<int, RecentUnits> m_recentUnitIds {};
    int m_nextRecentUnit = 0;
    QHash<quint64, int> m_groupOfIds;
    QVector<Group> m_groups;
    // For every row gathered, in order: its group and the value of its quantity.
    std::vector<int> m_rowGroups;
    std::vector<double> m_rowValues;
};

#pragma once

#include "catalogue/HaveList.h"
#include "plan/CombinedUnits.h"
#include "storage/MenuItemFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

// What each menu item lacks of what the user has: the staples and the have-list. An item needs
// its ingredients as planning reads them from its file, for the persons it feeds. An ingredient
// that is a staple, or on the have-list without an amount, is there. With an amount, it is
// missing when the item needs more of it in units of the same kind, compared exactly by the
// factors of "Combine Units"; an item's lines of one ingredient add up. A volume is never
// compared with a mass, nor a unit of no kind with any other unit: the item's amount is then
// not compared, the ingredient is there, and the assessment says so.
class HaveRanking
{
public:
    struct Shortfall
    {
        QString ingredient; // as the item's first line of it writes it
        QString needed; // "2.00 cup + 1.00 tsp"; empty when the user has none of it
        QString atHand; // "1 cup"
    };

    struct Assessment
    {
        bool hasFile = true;
        QVector<Shortfall> missing;
        QStringList notCompared; // "Flour: 100.00 gram, 2 cup at hand"

        int missingCount() const { return int(missing.size()); }
    };

    // `stapleKeys` in folded form (Staples::keys).
    HaveRanking(const QVector<HaveList::Entry>& have, const QSet<QString>& stapleKeys);

    Assessment assess(const MenuItemFile::PlanningContent& item) const;
    static Assessment noFile();

    // Indexes into `assessments`: fewest missing first, equal ones in their order, items without
    // a file last.
    static QVector<int> rank(const QVector<Assessment>& assessments);

    // What a row's tooltip says: the missing ingredients, then the amounts not compared.
    static QString toolTip(const Assessment& assessment);

private:
    // The sum of amounts in one kind of unit.
    struct Amount
    {
        UnitKinds::Kind kind = UnitKinds::Kind::None;
        QString unitKey; // for a unit of no kind: the folded unit, the only one it compares with
        CombinedUnits::Millionths millionths = 0;
        QStringList texts; // each part as written, "500 gram"
        bool exact = true; // every part could be read exactly

        static Amount of(const QString& unit);
        bool sameKind(const Amount& other) const;
        void add(const QString& quantity, const QString& unit);
    };
    struct Holding
    {
        bool unlimited = false;
        QVector<Amount> amounts;
    };
    QHash<QString, Holding> m_holdings; // by folded ingredient name
};

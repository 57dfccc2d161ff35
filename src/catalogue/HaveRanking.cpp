/*
 * Builds, from the staples and the have-list, one holding per folded ingredient name, and judges
 * menu items against it. A holding is either unlimited or a list of Amounts, one per unit kind.
 * assess gathers an item's lines per ingredient and sums their scaled amounts by kind, but only
 * for limited holdings. It compares those sums with the held sums in exact millionths; anything
 * that cannot be compared exactly is reported as not compared and counted as there. rank orders
 * assessments by how many ingredients they lack, and toolTip turns one assessment into the lines a
 * row shows.
 */
#include "catalogue/HaveRanking.h"

#include "plan/Quantity.h"
#include "plan/Unit.h"
#include "storage/TextOrder.h"

#include <algorithm>
#include <climits>

using UnitKinds::Kind;

HaveRanking::Amount HaveRanking::Amount::of(const QString& unit)
{
    Amount amount;
    // Only a unit of no kind keeps its folded text as a key, so two such units match only when
    // they fold alike; units of a kind match by kind alone.
    amount.kind = UnitKinds::of(unit).kind;
    if (amount.kind == Kind::None)
        amount.unitKey = TextOrder::foldedKey(unit);
    return amount;
}

bool HaveRanking::Amount::sameKind(const Amount& other) const
{
    return kind == other.kind && (kind != Kind::None || unitKey == other.unitKey);
}

void HaveRanking::Amount::add(const QString& quantity, const QString& unit)
{
    // The text is recorded even when the value cannot be read, so the tooltip can still show it.
    const std::optional<CombinedUnits::ExactAmount> value = CombinedUnits::exactAmount(quantity, unit);
    texts.append(quantity + QLatin1Char(' ') + unit);
    // An unreadable part, or a sum that overflows Millionths, marks the whole Amount inexact;
    // assess then never compares its millionths.
    if (!value || __builtin_add_overflow(millionths, value->millionths, &millionths))
        exact = false;
}

namespace {

// Adds quantity in unit to the amount of its kind in `amounts`, making it when there is none.
template<typename Amount> void addTo(QVector<Amount>& amounts, const QString& quantity, const QString& unit)
{
    // Keeps at most one Amount per kind in `amounts`: the first unit of a new kind appends one,
    // and later parts of that kind add to it. For example, "2 cup" then "1 tsp" give one volume
    // Amount with texts "2 cup" and "1 tsp".
    Amount part = Amount::of(unit);
    auto same = std::find_if(
        amounts.begin(), amounts.end(), [&part](const Amount& amount) { return amount.sameKind(part); });
    if (same == amounts.end()) {
        amounts.append(part);
        // The iterator is set again after the append, because `same` was end() and the append may
        // move the vector's storage.
        same = amounts.end() - 1;
    }
    same->add(quantity, unit);
}

} // namespace

HaveRanking::HaveRanking(const QVector<HaveList::Entry>& have, const QSet<QString>& stapleKeys)
{
    // Staples are marked first; a have-list line with an amount for a staple still adds amounts,
    // but the holding stays unlimited, so assess ignores them.
    for (const QString& key : stapleKeys)
        m_holdings[key].unlimited = true;
    for (const HaveList::Entry& entry : have) {
        // operator[] creates the holding on first use, so two have-list lines of one ingredient
        // add into the same holding; one line without an amount makes it unlimited whatever the
        // others say.
        Holding& holding = m_holdings[TextOrder::foldedKey(entry.ingredient)];
        if (!entry.hasAmount())
            holding.unlimited = true;
        else
            addTo(holding.amounts, entry.amount, Unit::normalised(entry.unit));
    }
}

HaveRanking::Assessment HaveRanking::assess(const MenuItemFile::PlanningContent& item) const
{
    // For the persons the item feeds; a feeds that reads as 0 is one person, as planning has it.
    const double feeds = Quantity::readNumber(item.feeds);
    const double persons = feeds == 0.0 ? 1.0 : feeds;

    struct Need
    {
        QString ingredient;
        const Holding* holding; // nullptr: not at hand
        QVector<Amount> amounts; // only for a holding of amounts
    };
    QVector<Need> needs;
    // Maps the folded name to its index in `needs`, so that every line of one ingredient adds to a
    // single Need, in the order first seen and under the first line's spelling.
    QHash<QString, int> needOf;
    for (const IngredientRow& row : item.ingredients) {
        const QString key = TextOrder::foldedKey(row.ingredient);
        auto found = needOf.constFind(key);
        if (found == needOf.cend()) {
            const auto holding = m_holdings.constFind(key);
            found = needOf.insert(key, int(needs.size()));
            // The pointer into m_holdings stays valid because assess is const and the hash is not
            // changed while `needs` lives.
            needs.append({ row.ingredient, holding == m_holdings.cend() ? nullptr : &holding.value(), {} });
        }
        Need& need = needs[found.value()];
        // Amounts are worked out only where they are compared: most ingredients are missing or
        // there whatever the amount.
        if (need.holding && !need.holding->unlimited)
            addTo(need.amounts, Quantity::scaled(Quantity::readNumber(row.portion), persons, feeds),
                Unit::normalised(row.unit));
    }

    Assessment assessment;
    for (const Need& need : std::as_const(needs)) {
        const Holding* holding = need.holding;
        if (!holding) {
            // Empty needed and atHand texts make toolTip print the ingredient's name alone.
            assessment.missing.append({ need.ingredient, QString(), QString() });
            continue;
        }
        if (holding->unlimited)
            continue;
        QStringList needed;
        QStringList atHand;
        for (const Amount& amount : need.amounts) {
            const auto had = std::find_if(holding->amounts.cbegin(), holding->amounts.cend(),
                [&amount](const Amount& have) { return have.sameKind(amount); });
            const QString neededText = amount.texts.join(QStringLiteral(" + "));
            // With no held amount of the same kind, or either side inexact, every held text is
            // listed. For example, 100.00 gram of flour needed against 2 cup held gives "Flour:
            // 100.00 gram, 2 cup at hand", and the ingredient counts as there.
            if (had == holding->amounts.cend() || !had->exact || !amount.exact) {
                QStringList haveTexts;
                for (const Amount& have : holding->amounts)
                    haveTexts.append(have.texts);
                assessment.notCompared.append(
                    QStringLiteral("%1: %2, %3 at hand")
                        .arg(need.ingredient, neededText, haveTexts.join(QStringLiteral(" + "))));
            } else if (amount.millionths > had->millionths) {
                needed.append(neededText);
                atHand.append(had->texts.join(QStringLiteral(" + ")));
            }
        }
        // Each ingredient gives at most one Shortfall, its kinds joined with "; ".
        if (!needed.isEmpty())
            assessment.missing.append(
                { need.ingredient, needed.join(QStringLiteral("; ")), atHand.join(QStringLiteral("; ")) });
    }
    return assessment;
}

HaveRanking::Assessment HaveRanking::noFile()
{
    Assessment assessment;
    assessment.hasFile = false;
    return assessment;
}

QVector<int> HaveRanking::rank(const QVector<Assessment>& assessments)
{
    // Sorting starts from the identity order so that stable_sort keeps equal counts in their given
    // order. For example, missing counts 2, 0, no file, 0 give 1, 3, 0, 2, since no file counts as
    // INT_MAX.
    QVector<int> order(assessments.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto missing = [&assessments](int i) {
        const Assessment& assessment = assessments.at(i);
        return assessment.hasFile ? assessment.missingCount() : INT_MAX;
    };
    std::stable_sort(
        order.begin(), order.end(), [&missing](int a, int b) { return missing(a) < missing(b); });
    return order;
}

QString HaveRanking::toolTip(const Assessment& assessment)
{
    if (!assessment.hasFile)
        return QStringLiteral("No ingredients: the item has no file that could be read.");
    QStringList lines;
    if (assessment.missing.isEmpty())
        lines.append(QStringLiteral("Nothing missing."));
    else
        lines.append(QStringLiteral("Missing:"));
    for (const Shortfall& shortfall : assessment.missing) {
        if (shortfall.needed.isEmpty())
            lines.append(shortfall.ingredient);
        else
            lines.append(QStringLiteral("%1: %2 needed, %3 at hand")
                             .arg(shortfall.ingredient, shortfall.needed, shortfall.atHand));
    }
    if (!assessment.notCompared.isEmpty()) {
        lines.append(QStringLiteral("Not compared (units of another kind), counted as there:"));
        lines.append(assessment.notCompared);
    }
    return lines.join(QLatin1Char('\n'));
}

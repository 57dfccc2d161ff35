/*
 * Splits merged rows into three parts: rows in the shop's order, rows the shop does not know, and
 * staples. It also turns those parts into table cells, with a caption row marking where each later
 * part starts, and back again. fromCells recognises a caption by its text, so the captions here
 * and the heading rows must agree. rememberedOrder merges a shown order into a shop's earlier one,
 * and markdown writes the cells as a checklist.
 */
#include "plan/ShoppingArrangement.h"

#include "storage/TextOrder.h"

#include <QHash>
#include <algorithm>

namespace ShoppingArrangement {

QString newToShopCaption()
{
    return QStringLiteral("New to this shop");
}

QString stapleCaption()
{
    return QStringLiteral("Check at home");
}

Parts arrange(QVector<ShoppingRow> rows, const QStringList* shopOrder, const QSet<QString>& stapleKeys)
{
    Parts parts;
    // With no shop and no staples, every row stays in merge order, untouched.
    if (!shopOrder && stapleKeys.isEmpty()) {
        parts.ordered = std::move(rows);
        return parts;
    }
    QHash<QString, int> position;
    if (shopOrder) {
        position.reserve(shopOrder->size());
        // QHash::insert replaces an existing key, so a name listed twice takes its later place.
        for (int i = 0; i < shopOrder->size(); ++i)
            position.insert(TextOrder::foldedKey(shopOrder->at(i)), i);
    }
    QVector<std::pair<int, int>> known; // (place in the shop, row)
    known.reserve(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QString key = TextOrder::foldedKey(rows.at(row).name);
        // Staples are tested first: a staple leaves the shop's order even when the shop knows it.
        if (stapleKeys.contains(key)) {
            parts.staples.append(std::move(rows[row]));
            continue;
        }
        if (!shopOrder) {
            parts.ordered.append(std::move(rows[row]));
            continue;
        }
        const auto found = position.constFind(key);
        if (found == position.cend())
            parts.newToShop.append(std::move(rows[row]));
        else
            known.append({ found.value(), row });
    }
    // Pairs compare by place, then by row: the rows of one ingredient keep their unit order.
    std::sort(known.begin(), known.end());
    parts.ordered.reserve(known.size());
    for (const auto& entry : std::as_const(known))
        parts.ordered.append(std::move(rows[entry.second]));
    return parts;
}

QVector<QStringList> toCells(const Parts& parts, bool divider, QSet<int>& headingRows)
{
    headingRows.clear();
    QVector<QStringList> cells;
    // The 2 leaves room for the two possible caption rows.
    cells.reserve(parts.ordered.size() + parts.newToShop.size() + parts.staples.size() + 2);
    const auto append = [&cells](const QVector<ShoppingRow>& rows) {
        for (const ShoppingRow& row : rows)
            cells.append({ row.name, row.quantity, row.unit });
    };
    const auto heading = [&cells, &headingRows](const QString& caption) {
        // The caption's index is the cell count just before it is appended.
        headingRows.insert(static_cast<int>(cells.size()));
        cells.append({ caption, QString(), QString() });
    };
    append(parts.ordered);
    // Without the divider flag, that is with no shop, new-to-shop rows get no caption.
    if (divider && !parts.newToShop.isEmpty())
        heading(newToShopCaption());
    append(parts.newToShop);
    if (!parts.staples.isEmpty())
        heading(stapleCaption());
    append(parts.staples);
    return cells;
}

Parts fromCells(const QVector<QStringList>& rows, const QSet<int>& headingRows)
{
    Parts parts;
    QVector<ShoppingRow>* part = &parts.ordered;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        if (headingRows.contains(row)) {
            // Rows before any heading are ordered. A heading other than the staple caption starts
            // the new-to-shop part.
            part = cells.value(0) == stapleCaption() ? &parts.staples : &parts.newToShop;
            continue;
        }
        // QStringList::value gives an empty string for a missing column.
        part->append({ cells.value(0), cells.value(1), cells.value(2) });
    }
    return parts;
}

void restaple(Parts& parts, const QSet<QString>& stapleKeys, const QSet<QString>* shopKeys)
{
    const auto isStaple = [&stapleKeys](const ShoppingRow& row) {
        return stapleKeys.contains(TextOrder::foldedKey(row.name));
    };
    QVector<ShoppingRow> staples;
    QVector<ShoppingRow> released;
    // Staples no longer in the set are released; the rest keep their order.
    for (ShoppingRow& row : parts.staples)
        (isStaple(row) ? staples : released).append(std::move(row));
    for (QVector<ShoppingRow>* part : { &parts.ordered, &parts.newToShop }) {
        QVector<ShoppingRow> kept;
        for (ShoppingRow& row : *part)
            (isStaple(row) ? staples : kept).append(std::move(row));
        *part = std::move(kept);
    }
    // Released rows go to the end of the ordered rows when there is no shop or the shop knows
    // them; otherwise to the end of the new-to-shop rows.
    for (ShoppingRow& row : released) {
        const bool known = !shopKeys || shopKeys->contains(TextOrder::foldedKey(row.name));
        (known ? parts.ordered : parts.newToShop).append(std::move(row));
    }
    parts.staples = std::move(staples);
}

QStringList rememberedOrder(const QStringList& previous, const QStringList& shown)
{
    QStringList result;
    QSet<QString> shownKeys;
    QStringList shownOnce;
    for (const QString& name : shown) {
        const QString key = TextOrder::foldedKey(name);
        // Duplicates by folded key keep their first spelling and place.
        if (!shownKeys.contains(key)) {
            shownKeys.insert(key);
            shownOnce.append(name);
        }
    }
    // Each name not shown hangs on the shown name it followed before.
    QHash<QString, QStringList> following;
    QStringList leading;
    QString anchor;
    QSet<QString> previousKeys;
    for (const QString& name : previous) {
        const QString key = TextOrder::foldedKey(name);
        if (previousKeys.contains(key))
            continue;
        previousKeys.insert(key);
        if (shownKeys.contains(key))
            anchor = key;
        else if (anchor.isNull())
            leading.append(name);
        else
            following[anchor].append(name);
    }
    result.reserve(previousKeys.size() + shownOnce.size());
    result.append(leading);
    for (const QString& name : std::as_const(shownOnce)) {
        result.append(name);
        const auto found = following.constFind(TextOrder::foldedKey(name));
        if (found != following.cend())
            result.append(found.value());
    }
    return result;
}

QVector<QStringList> shownCells(QVector<ShoppingRow> merged, const QStringList* shopOrder,
    const QSet<QString>& stapleKeys, QSet<int>& headingRows)
{
    return toCells(arrange(std::move(merged), shopOrder, stapleKeys), shopOrder != nullptr, headingRows);
}

QString markdown(const QString& title, const QVector<QStringList>& rows, const QSet<int>& headingRows)
{
    QString text = QStringLiteral("# ") + title + QStringLiteral("\n\n");
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        if (headingRows.contains(row)) {
            // Each caption becomes a level-two heading with a blank line before and after it.
            text += QStringLiteral("\n## ") + cells.value(0) + QStringLiteral("\n\n");
            continue;
        }
        // A row reads "- [ ] quantity unit name", for example "- [ ] 2 kg Flour"; a blank unit is
        // left out.
        text += QStringLiteral("- [ ] ") + cells.value(1) + QLatin1Char(' ');
        if (!cells.value(2).trimmed().isEmpty())
            text += cells.value(2).trimmed() + QLatin1Char(' ');
        text += cells.value(0) + QLatin1Char('\n');
    }
    return text;
}

} // namespace ShoppingArrangement

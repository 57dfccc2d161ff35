/*
 * Reads and writes the shop orders file through TaggedLinesFile. setContent splits its lines into
 * those before the first shop and one group per "Shop" line, and content() joins them again in the
 * same order, so lines with other tags survive a load and save. Shops are found with
 * TextOrder::equal, ignoring letter case. remember rewrites one shop's "Item" lines in the order
 * ShoppingArrangement::rememberedOrder gives, keeping every other line near the item it followed.
 */
#include "plan/ShopOrders.h"

#include "plan/ShoppingArrangement.h"
#include "storage/TextOrder.h"

#include <QHash>

namespace {

const QString ShopTag = QStringLiteral("Shop");
const QString ItemTag = QStringLiteral("Item");

} // namespace

const TaggedLinesFile& ShopOrders::file()
{
    // One static instance serves every caller, giving the file's name and header line.
    static const TaggedLinesFile instance(
        QStringLiteral("vorello-ShopOrders.txt"), QStringLiteral("Vorello Shop Orders"));
    return instance;
}

TaggedLinesFile::ReadStatus ShopOrders::load()
{
    TaggedLinesFile::Content content;
    const TaggedLinesFile::ReadStatus status = file().read(content);
    // The held content is replaced whatever the status; callers check the status.
    setContent(content);
    return status;
}

SaveResult ShopOrders::save() const
{
    return file().save(content());
}

void ShopOrders::setContent(const TaggedLinesFile::Content& content)
{
    m_headerLine = content.headerLine;
    m_fileBytes = content.fileBytes;
    m_inFile = content.inFile;
    m_leading.clear();
    m_shops.clear();
    for (const TaggedLinesFile::Line& line : content.lines) {
        // A "Shop" line opens a group. Other lines go to m_leading before any shop, and to the
        // latest shop after one, so a shop owns every line up to the next "Shop" line.
        if (line.tag == ShopTag)
            m_shops.append({ line, {} });
        else if (m_shops.isEmpty())
            m_leading.append(line);
        else
            m_shops.last().lines.append(line);
    }
}

TaggedLinesFile::Content ShopOrders::content() const
{
    TaggedLinesFile::Content content { m_headerLine, m_leading, m_fileBytes, m_inFile };
    for (const Shop& shop : m_shops) {
        content.lines.append(shop.heading);
        content.lines.append(shop.lines);
    }
    return content;
}

QStringList ShopOrders::shopNames() const
{
    QStringList names;
    for (const Shop& shop : m_shops)
        names.append(shop.heading.value);
    return names;
}

int ShopOrders::indexOf(const QString& shop) const
{
    for (int i = 0; i < m_shops.size(); ++i) {
        // The first shop matching without regard to case wins.
        if (TextOrder::equal(m_shops.at(i).heading.value, shop))
            return i;
    }
    return -1;
}

QStringList ShopOrders::order(const QString& shop) const
{
    QStringList names;
    const int index = indexOf(shop);
    if (index < 0)
        return names;
    for (const TaggedLinesFile::Line& line : m_shops.at(index).lines) {
        if (line.tag == ItemTag)
            names.append(line.value);
    }
    return names;
}

bool ShopOrders::addShop(const QString& name)
{
    if (contains(name))
        return false;
    // A new shop goes at the file's end with no items; the pop-up sorts shops separately.
    m_shops.append({ TaggedLinesFile::makeLine(ShopTag, name), {} });
    return true;
}

bool ShopOrders::renameShop(const QString& from, const QString& to)
{
    const int index = indexOf(from);
    const int other = indexOf(to);
    // other == index allows a rename that changes only letter case, such as "market" to "Market".
    if (index < 0 || (other >= 0 && other != index))
        return false;
    m_shops[index].heading = TaggedLinesFile::makeLine(ShopTag, to);
    return true;
}

bool ShopOrders::removeShop(const QString& name)
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    // The shop's items and any unread lines in its group go with it.
    m_shops.removeAt(index);
    return true;
}

void ShopOrders::remember(const QString& shop, const QStringList& shownNames)
{
    const int index = indexOf(shop);
    if (index < 0)
        return;
    Shop& entry = m_shops[index];
    // Lines this version does not read keep their place among the items: those before the first
    // item stay after the shop's line, those after the last item at the shop's end, the others
    // right after the item they followed. An item remembered under the same name keeps its line
    // as it was.
    QList<TaggedLinesFile::Line> leading;
    QList<TaggedLinesFile::Line> trailing;
    QHash<QString, QList<TaggedLinesFile::Line>> following;
    QStringList anchors; // the items' keys, first to last, for lines whose item went
    QHash<QString, TaggedLinesFile::Line> items; // by name as written
    // lastItem stays -1 when the shop has no items; every other line then counts as leading,
    // because afterAnItem never becomes true.
    qsizetype lastItem = -1;
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        if (entry.lines.at(i).tag == ItemTag)
            lastItem = i;
    }
    // The folded key of the most recent item, under which the lines after it are held.
    QString anchor;
    bool afterAnItem = false;
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        const TaggedLinesFile::Line& line = entry.lines.at(i);
        if (line.tag == ItemTag) {
            afterAnItem = true;
            anchor = TextOrder::foldedKey(line.value);
            anchors.append(anchor);
            // Keyed by the exact text, so among lines spelled alike only the first is kept; "Milk"
            // and "milk" are kept apart.
            if (!items.contains(line.value))
                items.insert(line.value, line);
        } else if (!afterAnItem) {
            leading.append(line);
        } else if (i > lastItem) {
            trailing.append(line);
        } else {
            following[anchor].append(line);
        }
    }
    QList<TaggedLinesFile::Line> lines = std::move(leading);
    // Example: old lines Item A, X, Item B, with the shown order B, A. The new lines are Item B,
    // Item A, X, because X stays after A.
    for (const QString& name : ShoppingArrangement::rememberedOrder(order(shop), shownNames)) {
        const auto known = items.constFind(name);
        // A name spelled exactly as before reuses its old line; otherwise a new line is made.
        lines.append(known != items.cend() ? known.value() : TaggedLinesFile::makeLine(ItemTag, name));
        lines.append(following.take(TextOrder::foldedKey(name)));
    }
    // Lines still held, whose item found no place in the order, go after all the items in their
    // old order.
    for (const QString& key : std::as_const(anchors))
        lines.append(following.take(key));
    lines.append(trailing);
    entry.lines = std::move(lines);
}

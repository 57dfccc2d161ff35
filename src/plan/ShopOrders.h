#pragma once

#include "plan/TaggedLinesFile.h"

#include <QStringList>

// The shops the user walks through, each with the order of its ingredients, kept in
// "vorello-ShopOrders.txt": the header "Vorello Shop Orders", then for each shop a line
// "Shop" TAB name followed by one line "Item" TAB ingredient per ingredient, in walking order.
// Shop and ingredient names compare without regard to letter case. Shop names are data only:
// no file is ever named after one.
class ShopOrders
{
public:
    static const TaggedLinesFile& file();

    TaggedLinesFile::ReadStatus load();
    SaveResult save() const;

    void setContent(const TaggedLinesFile::Content& content);
    TaggedLinesFile::Content content() const;

    // In the order of the file.
    QStringList shopNames() const;
    bool contains(const QString& shop) const { return indexOf(shop) >= 0; }
    // The ingredients of the shop's remembered order, first to last; empty for an unknown shop.
    QStringList order(const QString& shop) const;

    // False when a shop of that name (letter case ignored) exists already.
    bool addShop(const QString& name);
    // False when `from` is unknown or `to` names another shop.
    bool renameShop(const QString& from, const QString& to);
    bool removeShop(const QString& name);
    // Remembers the shown order for the shop; see ShoppingArrangement::rememberedOrder. The
    // shop's lines that this version does not read keep their place among its items.
    void remember(const QString& shop, const QStringList& shownNames);

private:
    struct Shop
    {
        TaggedLinesFile::Line heading;
        QList<TaggedLinesFile::Line> lines; // its items, and lines kept unread
    };

    int indexOf(const QString& shop) const;

    QByteArray m_headerLine;
    QByteArray m_fileBytes; // the file as read, for the check before a save
    bool m_inFile = false;
    QList<TaggedLinesFile::Line> m_leading; // lines before the first shop, kept unread
    QList<Shop> m_shops;
};

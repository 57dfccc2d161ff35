#pragma once

#include "catalogue/ItemTexts.h"
#include "storage/TextKey.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// What find looks through: the catalogue's rows and, for each menu item, the ingredient names of
// its item file and the words of its recipe note. Widget-free; it is filled on a worker thread
// and asked on the user-interface thread.
//
// A word of the query matches a row when it is part of one of the row's words (letter case and
// accents set aside, see SearchWords): of the item's name, of the name of the category row
// above it, of an ingredient name ("flour" matches every "Baking - Flour - ..." and
// "Cornflour"), or of its recipe note. A menu item is found when every word of the query
// matches it; a category row is shown above the items found under it, and is found itself when
// every word matches its name (its items are found with it then).
class CatalogueIndex
{
public:
    using Stamps = QHash<QString, QPair<ItemTexts::Stamp, ItemTexts::Stamp>>;

    // The catalogue's rows, top to bottom.
    void setRows(const QStringList& rows);
    const QStringList& rows() const { return m_rows; }
    // The names of the menu-item rows, each once.
    QStringList itemNames() const;
    int itemCount() const { return m_itemCount; }

    // Adds or replaces what the files of menu items hold.
    void setItems(const QVector<ItemTexts>& items);
    bool hasItem(const QString& name) const { return m_entryOf.contains(name); }
    // What was read of the item's files; nullptr when they have not been read.
    const ItemTexts* itemTexts(const QString& name) const;
    // What the files of the items were like when read, for ItemTexts::readChanged.
    Stamps stamps() const;

    // The files of the rows' menu items that changed since they were read, read again.
    void refresh();

    struct Found
    {
        QVector<int> rows; // in catalogue order: the items found and the category rows above them
        int items = 0; // the menu items among them
    };
    Found find(const QString& query) const;

    // Why a row was found: a line per reason, such as "ingredient: Dairy - Milk - Whole".
    QString reasons(int row, const QString& query) const;
    // The category row above a row, -1 when there is none.
    int categoryRow(int row) const;

private:
    struct Entry
    {
        ItemTexts texts; // the note's words left out: they are noteWords
        QVector<int> noteWords; // each once
        QVector<int> words; // the ingredient and note words, each once
    };

    int wordId(const QString& word);
    QVector<int> wordIds(const QStringList& words);
    static QStringList queryWords(const QString& query);
    // The words of the dictionary that the part is part of.
    std::vector<char> wordsHolding(const QString& part) const;

    // The dictionary: every word seen, once. Its words are also kept one after the other, each
    // followed by a line break, so that a word's parts are found in one search of a long text.
    QVector<QString> m_words;
    QHash<TextKey, int> m_wordIds;
    QString m_joinedWords;
    QVector<qsizetype> m_wordStarts;
    QVector<QVector<int>> m_postings; // word -> the entries that hold it
    QVector<Entry> m_entries;
    QHash<QString, int> m_entryOf; // item name -> entry
    QStringList m_rows;
    QVector<QVector<int>> m_rowWords; // the words of the row's own text
    QVector<int> m_rowCategory; // the category row above, -1 with none
    QVector<int> m_rowEntry; // -1 for category rows and items not read
    QHash<QString, QVector<int>> m_textWords; // the words of row texts seen
    int m_itemCount = 0;
};

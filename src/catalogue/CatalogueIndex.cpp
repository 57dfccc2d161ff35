/*
 * Indexes the catalogue's rows and the contents of item files. It holds a dictionary of words with
 * ids, all words joined into one text for substring search, and posting lists from words to
 * entries. For each row it keeps the row's word ids, the category row above it and its entry.
 * setRows rebuilds the row data, and setItems adds or replaces entries and their postings. find
 * turns each query word into the set of dictionary words that contain it, then walks the rows
 * once. reasons works out again, for one row, which source matched each query word. Words are only
 * ever added to the dictionary.
 */
#include "catalogue/CatalogueIndex.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SearchWords.h"

#include <QSet>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <vector>

namespace {

// Whether any of the words is among those the query word is part of.
bool anyHit(const QVector<int>& words, const std::vector<char>& hits)
{
    for (const int word : words) {
        // hits is indexed by word id; a single hit among the row's ids is enough.
        if (hits[size_t(word)])
            return true;
    }
    return false;
}

bool anyWordContains(const QStringList& words, const QString& part)
{
    for (const QString& word : words) {
        if (word.contains(part))
            return true;
    }
    return false;
}

} // namespace

int CatalogueIndex::wordId(const QString& word)
{
    // A new word's id is its position in m_words. Its start offset, its text with a line break and
    // an empty posting list are appended too, so the four parallel containers keep the same
    // length.
    auto found = m_wordIds.constFind(TextKey { word });
    if (found == m_wordIds.constEnd()) {
        found = m_wordIds.insert(TextKey { word }, int(m_words.size()));
        m_words.append(word);
        m_wordStarts.append(m_joinedWords.size());
        m_joinedWords += word;
        m_joinedWords += QLatin1Char('\n');
        m_postings.append(QVector<int>());
    }
    return found.value();
}

QVector<int> CatalogueIndex::wordIds(const QStringList& words)
{
    QVector<int> ids;
    ids.reserve(words.size());
    for (const QString& word : words)
        ids.append(wordId(word));
    // Ids are sorted and unique, as std::set_union in setItems requires, and each word counts
    // once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<char> CatalogueIndex::wordsHolding(const QString& part) const
{
    std::vector<char> hits(size_t(m_words.size()), 0);
    qsizetype from = 0;
    for (;;) {
        // The line break after each word keeps a match from spanning two words, as long as the
        // part holds no line break itself.
        const qsizetype at = m_joinedWords.indexOf(part, from);
        if (at < 0)
            break;
        // upper_bound finds the first word that starts after the match, and the one before it
        // holds the match. For example, with "egg\nflour\n" (starts 0 and 4), "lo" is found at 5,
        // which lands in word 1.
        const auto next = std::upper_bound(m_wordStarts.cbegin(), m_wordStarts.cend(), at);
        const qsizetype word = (next - m_wordStarts.cbegin()) - 1;
        hits[size_t(word)] = 1;
        // The search skips to the next word's start, so a word with several matches is marked
        // once.
        from = next == m_wordStarts.cend() ? m_joinedWords.size() : *next;
    }
    return hits;
}

void CatalogueIndex::setRows(const QStringList& rows)
{
    m_rows = rows;
    const qsizetype count = rows.size();
    m_rowWords.resize(count);
    m_rowCategory.resize(count);
    m_rowEntry.resize(count);
    m_itemCount = 0;
    int category = -1;
    for (qsizetype row = 0; row < count; ++row) {
        const QString& text = rows.at(row);
        const bool isCategory = CatalogueRows::isCategoryRow(text);
        // Word ids are cached per row text, so a repeated text is split only once. A category row
        // is indexed by its category name only.
        auto words = m_textWords.constFind(text);
        if (words == m_textWords.constEnd())
            words = m_textWords.insert(
                text, wordIds(SearchWords::words(isCategory ? CatalogueRows::categoryName(text) : text)));
        m_rowWords[row] = words.value();
        // An item takes the nearest category row above it, or -1 when no category row comes before
        // it.
        m_rowCategory[row] = isCategory ? -1 : category;
        m_rowEntry[row] = isCategory ? -1 : int(m_entryOf.value(text, -1));
        if (isCategory)
            category = int(row);
        else
            ++m_itemCount;
    }
}

QStringList CatalogueIndex::itemNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& row : m_rows) {
        // Each name is kept once, at its first row.
        if (!CatalogueRows::isCategoryRow(row) && !seen.contains(row)) {
            seen.insert(row);
            names.append(row);
        }
    }
    return names;
}

void CatalogueIndex::setItems(const QVector<ItemTexts>& items)
{
    // A first reading brings most of the words: the dictionary is grown once, not step by step.
    if (m_words.isEmpty() && items.size() > 100) {
        m_wordIds.reserve(items.size() * 8);
        m_postings.reserve(items.size() * 8);
    }
    bool added = false;
    for (const ItemTexts& texts : items) {
        // The note words are kept only as ids and cleared from the stored texts.
        Entry entry { texts, wordIds(texts.noteWords), {} };
        entry.texts.noteWords.clear();
        QStringList words;
        for (const QString& ingredient : texts.ingredients)
            words += SearchWords::words(ingredient);
        const QVector<int> ingredientWords = wordIds(words);
        // The union of two sorted unique lists is itself sorted and unique.
        std::set_union(ingredientWords.cbegin(), ingredientWords.cend(), entry.noteWords.cbegin(),
            entry.noteWords.cend(), std::back_inserter(entry.words));
        const auto existing = m_entryOf.constFind(texts.name);
        int index = 0;
        if (existing != m_entryOf.constEnd()) {
            index = existing.value();
            // The replaced entry's postings are removed first, so no posting list keeps words the
            // entry no longer has.
            for (const int word : std::as_const(m_entries.at(index).words))
                m_postings[word].removeOne(index);
            m_entries[index] = std::move(entry);
        } else {
            index = int(m_entries.size());
            m_entryOf.insert(texts.name, index);
            m_entries.append(std::move(entry));
            added = true;
        }
        for (const int word : std::as_const(m_entries.at(index).words))
            m_postings[word].append(index);
    }
    // Only new entries change which rows have one; a replaced entry keeps its index, so m_rowEntry
    // stays valid.
    if (added)
        setRows(m_rows);
}

const ItemTexts* CatalogueIndex::itemTexts(const QString& name) const
{
    const auto entry = m_entryOf.constFind(name);
    return entry == m_entryOf.constEnd() ? nullptr : &m_entries.at(entry.value()).texts;
}

CatalogueIndex::Stamps CatalogueIndex::stamps() const
{
    Stamps known;
    known.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        known.insert(entry.texts.name, { entry.texts.itemStamp, entry.texts.noteStamp });
    return known;
}

void CatalogueIndex::refresh()
{
    // Reads the files of listed items that changed since their stamps, then merges the results in.
    setItems(ItemTexts::readChanged(itemNames(), stamps()));
}

QStringList CatalogueIndex::queryWords(const QString& query)
{
    QStringList words = SearchWords::words(query);
    words.removeDuplicates();
    return words;
}

CatalogueIndex::Found CatalogueIndex::find(const QString& query) const
{
    Found found;
    const QStringList words = queryWords(query);
    const qsizetype rowCount = m_rows.size();
    // An empty query finds every row and every item.
    if (words.isEmpty()) {
        found.rows.resize(rowCount);
        std::iota(found.rows.begin(), found.rows.end(), 0);
        found.items = m_itemCount;
        return found;
    }
    // For each word of the query, the words of the dictionary it is part of (the dictionary is far
    // shorter than the words of all rows together), and the entries that hold one of them.
    const size_t queryCount = size_t(words.size());
    std::vector<std::vector<char>> hits(queryCount);
    std::vector<std::vector<char>> entryHits(queryCount);
    for (size_t q = 0; q < queryCount; ++q) {
        hits[q] = wordsHolding(words.at(qsizetype(q)));
        std::vector<char>& entryHit = entryHits[q];
        entryHit.assign(size_t(m_entries.size()), 0);
        bool any = false;
        for (size_t word = 0; word < hits[q].size(); ++word) {
            if (!hits[q][word])
                continue;
            any = true;
            for (const int entry : m_postings.at(qsizetype(word)))
                entryHit[size_t(entry)] = 1;
        }
        // A query word contained in no dictionary word matches nothing, so the result is empty.
        if (!any)
            return found;
    }

    std::vector<char> categoryMatches(queryCount, 0);
    int pendingCategory = -1; // a category row not shown yet
    for (qsizetype row = 0; row < rowCount; ++row) {
        const QVector<int>& own = m_rowWords.at(row);
        // A category row records, for each query word, whether its name matches; the items beneath
        // it use these results.
        if (m_rowCategory.at(row) < 0 && CatalogueRows::isCategoryRow(m_rows.at(row))) {
            bool all = true;
            for (size_t q = 0; q < queryCount; ++q) {
                categoryMatches[q] = anyHit(own, hits[q]);
                all = all && categoryMatches[q];
            }
            // The category is held back until an item under it is found, unless its name matches
            // every query word.
            pendingCategory = int(row);
            if (all) {
                found.rows.append(int(row));
                pendingCategory = -1;
            }
            continue;
        }
        const int entry = m_rowEntry.at(row);
        bool all = true;
        for (size_t q = 0; q < queryCount && all; ++q) {
            // Each query word may match a different source. For "soup flour", an item under the
            // category "Soups" whose ingredient is flour is found.
            all = (m_rowCategory.at(row) >= 0 && categoryMatches[q]) || anyHit(own, hits[q])
                || (entry >= 0 && entryHits[q][size_t(entry)]);
        }
        if (!all)
            continue;
        // A held-back category is written just before the first item found under it.
        if (pendingCategory >= 0) {
            found.rows.append(pendingCategory);
            pendingCategory = -1;
        }
        found.rows.append(int(row));
        ++found.items;
    }
    return found;
}

int CatalogueIndex::categoryRow(int row) const
{
    return row >= 0 && row < m_rowCategory.size() ? m_rowCategory.at(row) : -1;
}

QString CatalogueIndex::reasons(int row, const QString& query) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const QString& text = m_rows.at(row);
    QStringList lines;
    // A reason is added only if it is not there yet.
    const auto add = [&lines](const QString& line) {
        if (!lines.contains(line))
            lines.append(line);
    };
    const bool isCategory = CatalogueRows::isCategoryRow(text);
    const int category = m_rowCategory.at(row);
    const int entry = m_rowEntry.at(row);
    // For each query word, the first matching source wins, checked in the order name, ingredient,
    // recipe note, then category. A category row checks only its own name.
    for (const QString& part : queryWords(query)) {
        if (isCategory) {
            if (anyWordContains(SearchWords::words(CatalogueRows::categoryName(text)), part))
                add(QStringLiteral("category: %1").arg(CatalogueRows::categoryName(text)));
            continue;
        }
        if (anyWordContains(SearchWords::words(text), part)) {
            add(QStringLiteral("name: %1").arg(text));
            continue;
        }
        if (entry >= 0) {
            const ItemTexts& texts = m_entries.at(entry).texts;
            const auto ingredient = std::find_if(texts.ingredients.cbegin(), texts.ingredients.cend(),
                [&part](const QString& name) { return anyWordContains(SearchWords::words(name), part); });
            if (ingredient != texts.ingredients.cend()) {
                add(QStringLiteral("ingredient: %1").arg(*ingredient));
                continue;
            }
            const QVector<int>& noteWords = m_entries.at(entry).noteWords;
            // The note's word ids are looked up in the dictionary and tested for the part.
            if (std::any_of(noteWords.cbegin(), noteWords.cend(),
                    [this, &part](int word) { return m_words.at(word).contains(part); })) {
                add(QStringLiteral("recipe note"));
                continue;
            }
        }
        if (category >= 0
            && anyWordContains(SearchWords::words(CatalogueRows::categoryName(m_rows.at(category))), part))
            add(QStringLiteral("category: %1").arg(CatalogueRows::categoryName(m_rows.at(category))));
    }
    return lines.join(QLatin1Char('\n'));
}

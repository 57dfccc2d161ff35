/*
 * Maps an ingredient name as a recipe writes it onto one name of a fixed vocabulary whose names
 * run from category to kind, joined by " - ". The constructor breaks each vocabulary name into
 * head, middle and last word lists and indexes every word to the names that hold it. match tries
 * an exact folded name first, then a remembered alias, and only then propose. propose normalises
 * the written words through allWords and withSynonyms and scores every name that shares a word
 * with them. All the word tables are function-local statics built on first use, and the matcher's
 * members are not changed after construction.
 */
#include "import/IngredientMatcher.h"

#include "storage/TextOrder.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

// Words dropped from both written and vocabulary names before any comparison, so "salt to taste"
// and "salt" give the same words.
const QSet<QString>& fillerWords()
{
    static const QSet<QString> words {
        QStringLiteral("a"),
        QStringLiteral("about"),
        QStringLiteral("an"),
        QStringLiteral("and"),
        QStringLiteral("for"),
        QStringLiteral("in"),
        QStringLiteral("of"),
        QStringLiteral("or"),
        QStringLiteral("taste"),
        QStringLiteral("the"),
        QStringLiteral("to"),
        QStringLiteral("with"),
    };
    return words;
}

// Words that say how an ingredient is cut, sized or kept rather than what it is: they count when
// a vocabulary name has them ("Dairy - Milk - Whole", "Fish - Tuna - Fresh") and are passed over
// when it has not ("chopped onions" is "Vegetables - Onions").
const QSet<QString>& optionalWords()
{
    static const QSet<QString> words {
        QStringLiteral("baby"),
        QStringLiteral("bag"),
        QStringLiteral("black"),
        QStringLiteral("boiling"),
        QStringLiteral("bone"),
        QStringLiteral("boneless"),
        QStringLiteral("brewed"),
        QStringLiteral("canned"),
        QStringLiteral("caster"),
        QStringLiteral("clove"),
        QStringLiteral("chopped"),
        QStringLiteral("cold"),
        QStringLiteral("crumbled"),
        QStringLiteral("cubed"),
        QStringLiteral("cut"),
        QStringLiteral("diced"),
        QStringLiteral("distilled"),
        QStringLiteral("dry"),
        QStringLiteral("elbow"),
        QStringLiteral("extra"),
        QStringLiteral("fashioned"),
        QStringLiteral("fillet"),
        QStringLiteral("finely"),
        QStringLiteral("firm"),
        QStringLiteral("floret"),
        QStringLiteral("fresh"),
        QStringLiteral("freshly"),
        QStringLiteral("frozen"),
        QStringLiteral("granulated"),
        QStringLiteral("grated"),
        QStringLiteral("green"),
        QStringLiteral("halve"),
        QStringLiteral("hot"),
        QStringLiteral("ice"),
        QStringLiteral("jumbo"),
        QStringLiteral("kernel"),
        QStringLiteral("large"),
        QStringLiteral("lean"),
        QStringLiteral("leaf"),
        QStringLiteral("leave"),
        QStringLiteral("low"),
        QStringLiteral("medium"),
        QStringLiteral("melted"),
        QStringLiteral("minced"),
        QStringLiteral("old"),
        QStringLiteral("packed"),
        QStringLiteral("pearl"),
        QStringLiteral("peeled"),
        QStringLiteral("plain"),
        QStringLiteral("pure"),
        QStringLiteral("quick"),
        QStringLiteral("red"),
        QStringLiteral("reduced"),
        QStringLiteral("ripe"),
        QStringLiteral("roasted"),
        QStringLiteral("rolled"),
        QStringLiteral("shredded"),
        QStringLiteral("skinless"),
        QStringLiteral("slice"),
        QStringLiteral("sliced"),
        QStringLiteral("slivered"),
        QStringLiteral("small"),
        QStringLiteral("sodium"),
        QStringLiteral("soft"),
        QStringLiteral("softened"),
        QStringLiteral("sprig"),
        QStringLiteral("stalk"),
        QStringLiteral("steak"),
        QStringLiteral("stick"),
        QStringLiteral("strong"),
        QStringLiteral("sweetened"),
        QStringLiteral("thick"),
        QStringLiteral("unflavored"),
        QStringLiteral("virgin"),
        QStringLiteral("warm"),
        QStringLiteral("white"),
        QStringLiteral("wide"),
        QStringLiteral("yellow"),
        QStringLiteral("zest"),
        QStringLiteral("zested"),
    };
    return words;
}

// What recipes call a product that the vocabulary names otherwise, word for word (singular).
const QList<QPair<QStringList, QStringList>>& synonyms()
{
    // Built once from the table. Each side is split on single spaces, so both sides must already
    // be in the form allWords yields: lower case, singular, with hyphens split ("jell o").
    static const QList<QPair<QStringList, QStringList>> pairs = [] {
        const char* const table[][2] = {
            { "heavy whipping cream", "whipping cream" },
            { "heavy cream", "whipping cream" },
            { "double cream", "whipping cream" },
            { "powdered sugar", "confectioner sugar" },
            { "icing sugar", "confectioner sugar" },
            { "light brown sugar", "brown sugar" },
            { "dark brown sugar", "brown sugar" },
            { "green onion", "spring onion" },
            { "scallion", "spring onion" },
            { "sweet onion", "onion" },
            { "ketchup", "catsup" },
            { "mayo", "mayonnaise" },
            { "worcestershire", "worchestershire" },
            { "halibut", "hallibut" },
            { "ricotta", "rocotta" },
            { "parmigiano reggiano", "parmesan" },
            { "parmigiano", "parmesan" },
            { "chickpea", "garbanzo bean" },
            { "courgette", "zucchini" },
            { "aubergine", "eggplant" },
            { "prawn", "shrimp" },
            { "stock", "broth" },
            { "bicarbonate of soda", "baking soda" },
            { "cornstarch", "corn starch" },
            { "canola oil", "vegetable oil" },
            { "sunflower oil", "vegetable oil" },
            { "extract", "flavoring" },
            { "essence", "flavoring" },
            { "yoghurt", "yogurt" },
            { "cremini", "button" },
            { "russet", "baking" },
            { "fresh coriander", "cilantro" },
            { "ground ginger", "powdered ginger" },
            { "grated ginger", "fresh ginger" },
            { "ground cinnamon", "cinnamon" },
            { "ground nutmeg", "nutmeg" },
            { "ground coriander", "coriander" },
            { "ground black pepper", "black pepper" },
            { "ground white pepper", "white pepper" },
            { "dried basil", "basil" },
            { "dried oregano", "oregano" },
            { "dried thyme", "thyme" },
            { "dried dill", "dill" },
            { "dried sage", "sage" },
            { "dried tarragon", "tarragon" },
            { "bay leaf", "bayleaf" },
            { "bay leave", "bayleaf" },
            { "mustard powder", "dry mustard" },
            { "whole grain mustard", "mustard" },
            { "dijon mustard", "mustard" },
            { "hot sauce", "red hot sauce" },
            { "kalamata", "greek" },
            { "creamy peanut butter", "smooth peanut butter" },
            { "crunchy peanut butter", "chunky peanut butter" },
            { "red wine vinegar", "red vinegar" },
            { "minced beef", "ground beef" },
            { "chuck roast", "beef chuck" },
            { "ribeye", "rib eye" },
            { "drumstick", "leg" },
            { "crushed red pepper", "spice red pepper" },
            { "red pepper flake", "spice red pepper" },
            { "cayenne pepper", "spice red pepper" },
            { "cayenne", "spice red pepper" },
            { "bell pepper", "vegetable pepper" },
            { "jalapeno", "hot pepper" },
            { "jalapeño", "hot pepper" },
            { "serrano", "hot pepper" },
            { "honeydew", "honey dew" },
            { "cantaloupe", "musk melon" },
            { "watermelon", "water melon" },
            { "basmati", "long grain" },
            { "jasmine", "long grain" },
            { "arborio", "short grain" },
            { "edamame", "soy bean" },
            { "pine nut", "pinenut" },
            { "baguette", "french bread" },
            { "panko breadcrumb", "bread crumb" },
            { "panko", "bread crumb" },
            { "breadcrumb", "bread crumb" },
            { "filo pastry", "phyllo dough" },
            { "phyllo pastry", "phyllo dough" },
            { "escargot", "snail" },
            { "jell o", "jello" },
            { "cocoa powder", "cocoa" },
            { "chocolate chip", "semi sweet chocolate chip" },
            { "bittersweet", "dark" },
            { "semisweet", "semi sweet" },
            { "fettuccine", "fettuccine noodle" },
            { "instant yeast", "yeast" },
            { "active dry yeast", "yeast" },
            // "Dairy - Eggs - White" are eggs with a white shell, not the whites of eggs.
            { "egg white", "egg" },
        };
        QList<QPair<QStringList, QStringList>> result;
        for (const auto& row : table) {
            result.append({ QString::fromUtf8(row[0]).split(QLatin1Char(' ')),
                QString::fromUtf8(row[1]).split(QLatin1Char(' ')) });
        }
        return result;
    }();
    return pairs;
}

// Kinds of products that a recipe can only mean when it names them (a flavoring, jello, soup,
// chocolate, an oil): "corn" is not "Oils and Fats - Corn", "lemon" not "Jello - Lemon".
const QSet<QString>& namedKindWords()
{
    static const QSet<QString> words {
        QStringLiteral("flavoring"),
        QStringLiteral("jello"),
        QStringLiteral("soup"),
        QStringLiteral("broth"),
        QStringLiteral("chocolate"),
        QStringLiteral("oil"),
    };
    return words;
}

// Families whose name may go unsaid: "mozzarella" is "Dairy - Cheese - Mozzarella", "spinach"
// "Vegetables - Greens - Spinach".
const QSet<QString>& unsaidFamilyWords()
{
    static const QSet<QString> words {
        QStringLiteral("baking"),
        QStringLiteral("bean"),
        QStringLiteral("beef"),
        QStringLiteral("cheese"),
        QStringLiteral("greens"),
        QStringLiteral("lamb"),
        QStringLiteral("lettuce"),
        QStringLiteral("mushroom"),
        QStringLiteral("olive"),
        QStringLiteral("pork"),
    };
    return words;
}

// The kind a recipe means when it names only the product: "milk" is whole milk, "sugar" white
// sugar, "flour" all-purpose flour.
const QSet<QString>& plainKinds()
{
    // Holds folded keys so the constructor can test each vocabulary name with the same
    // TextOrder::foldedKey it uses for exact matches.
    static const QSet<QString> names = [] {
        QSet<QString> folded;
        for (const char* name : { "Dairy - Milk - Whole", "Sugar - White", "Baking - Flour - All Purpose",
                 "Vegetables - Mushrooms - Button", "Cereals and Grains - Rice - Long Grain",
                 "Beverages - Coffee - Regular", "Spices - Pepper - Black", "Vinegar - White",
                 "Oils and Fats - Vegetable", "Baking - Yeast - Powdered", "Spices - Rosemary - Fresh",
                 "Poultry - Cornish Hen - Whole" })
            folded.insert(TextOrder::foldedKey(QString::fromUtf8(name)));
        return folded;
    }();
    return names;
}

// Strips plural endings by rule, not by dictionary: "berries" gives "berry", "tomatoes" "tomato",
// "peaches" "peach" and "cups" "cup". "glass", "asparagus" and short words like "gas" stay as they
// are. "leaves" gives "leave" and "halves" gives "halve", which is why those forms appear in the
// tables.
QString singular(const QString& word)
{
    if (word.size() > 4 && word.endsWith(QLatin1String("ies")))
        return word.chopped(3) + QLatin1Char('y');
    if (word.size() > 4
        && (word.endsWith(QLatin1String("oes")) || word.endsWith(QLatin1String("ches"))
            || word.endsWith(QLatin1String("shes"))))
        return word.chopped(2);
    if (word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))
        && !word.endsWith(QLatin1String("us")))
        return word.chopped(1);
    return word;
}

// Lower case and singular, in order, with nothing left out.
QStringList allWords(const QString& text)
{
    QStringList result;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            result.append(singular(word));
        word.clear();
    };
    // Letters, digits and '%' build a word, so "2%" stays one word. Straight and curly apostrophes
    // are skipped without ending a word, so "confectioner's" becomes "confectioner". Every other
    // character ends the word, so "Jell-O" gives "jell" and "o".
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('%'))
            word.append(c.toLower());
        else if (c != QLatin1Char('\'') && c != QChar(0x2019))
            flush();
    }
    // Flushes the final word, which no separator follows.
    flush();
    return result;
}

// Replaces each listed phrase wherever its words stand in a row, pair by pair in table order. A
// longer phrase listed first ("heavy whipping cream") is therefore replaced before a shorter one
// inside it ("heavy cream"), and later pairs see the output of earlier ones.
QStringList withSynonyms(QStringList words)
{
    for (const auto& [from, to] : synonyms()) {
        for (qsizetype at = 0; at + from.size() <= words.size(); ++at) {
            if (words.mid(at, from.size()) != from)
                continue;
            words.remove(at, from.size());
            for (qsizetype i = 0; i < to.size(); ++i)
                words.insert(at + i, to.at(i));
            // Moves past the inserted words before the loop's ++at. Without this, "chocolate
            // chip", whose replacement "semi sweet chocolate chip" ends in the same two words,
            // would match its own output again and never stop.
            at += to.size() - 1;
        }
    }
    return words;
}

// True only for all-digit words such as "2"; "2%" and "1st" remain words.
bool isNumber(const QString& word)
{
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// Like allWords, but with filler words and repeats removed, keeping the order of first occurrence:
// "Salt and pepper, salt" gives salt, pepper. No synonyms are applied here.
QStringList IngredientMatcher::words(const QString& text)
{
    QStringList result;
    for (const QString& word : allWords(text)) {
        if (!fillerWords().contains(word) && !result.contains(word))
            result.append(word);
    }
    return result;
}

IngredientMatcher::IngredientMatcher(const QStringList& vocabulary, QHash<QString, QString> aliases)
    : m_vocabulary(vocabulary)
    , m_aliases(std::move(aliases))
{
    m_names.reserve(vocabulary.size());
    QHash<QString, int> lastPartUses; // word -> names whose last part holds it
    for (int index = 0; index < vocabulary.size(); ++index) {
        const QString& name = vocabulary.at(index);
        // QHash::insert replaces, so a later vocabulary name with the same folded key takes over
        // the index.
        m_exact.insert(TextOrder::foldedKey(name), index);
        const QStringList parts = name.split(QLatin1String(" - "));
        Name entry;
        // A one-part name has no head: all its words go to last. For example, "Dairy - Cheese -
        // Mozzarella" gives head dairy, middle cheese and last mozzarella, while "Vinegar - White"
        // gives head vinegar, no middle and last white.
        if (parts.size() > 1)
            entry.head = words(parts.first());
        for (qsizetype part = 1; part + 1 < parts.size(); ++part)
            entry.middle += words(parts.at(part));
        entry.last = words(parts.last());
        entry.plainKind = plainKinds().contains(TextOrder::foldedKey(name));
        // Only the second part of names with three or more parts counts as a family: "cheese" of
        // "Dairy - Cheese - Mozzarella" counts, "vinegar" of "Vinegar - White" does not.
        if (parts.size() > 2) {
            for (const QString& word : words(parts.at(1)))
                m_familyWords.insert(word);
        }
        // words() has already removed repeats, so each name adds at most one use per word.
        for (const QString& word : std::as_const(entry.last))
            lastPartUses[word] += 1;
        // seen keeps an index from being listed twice under a word that stands in two parts of the
        // same name.
        QSet<QString> seen;
        for (const QString& word : entry.head + entry.middle + entry.last) {
            if (seen.contains(word))
                continue;
            seen.insert(word);
            m_namesWithWord[word].append(index);
        }
        m_names.append(entry);
    }
    // Runs after the first loop because it needs counts over the whole vocabulary. A name owns its
    // words when every word of its last part stands in no other vocabulary name, in any part;
    // propose lets such a name through even when its named kind goes unsaid.
    for (Name& entry : m_names) {
        entry.ownWords = std::all_of(entry.last.cbegin(), entry.last.cend(), [&](const QString& word) {
            return lastPartUses.value(word) == 1 && m_namesWithWord.value(word).size() == 1;
        });
    }
}

IngredientMatcher::Match IngredientMatcher::matchWithoutProposal(const QString& written) const
{
    // Trimmed and folded the same way as the m_exact keys, so surrounding blanks do not count.
    const QString key = TextOrder::foldedKey(written.trimmed());
    const auto exact = m_exact.constFind(key);
    if (exact != m_exact.constEnd())
        return { Kind::Exact, m_vocabulary.at(*exact) };
    // Aliases are keyed by folded written text. An empty remembered name counts as no alias, so
    // the lookup ends in an empty Match.
    const auto alias = m_aliases.constFind(key);
    if (alias != m_aliases.constEnd() && !alias->isEmpty())
        return { Kind::Remembered, *alias };
    return {};
}

IngredientMatcher::Match IngredientMatcher::match(const QString& written) const
{
    // Exact and remembered answers are returned without any scoring; propose runs only when both
    // fail.
    const Match known = matchWithoutProposal(written);
    if (known.kind != Kind::None)
        return known;
    return propose(written);
}

// A vocabulary name is proposed only when it accounts for every word of the name as written, and
// the words it has beyond them are no more than its category ("Dairy"), a family that may go
// unsaid ("Cheese" of "Dairy - Cheese - Mozzarella") or the plain kind ("Whole" of "Dairy - Milk
// - Whole" for "milk"). Of several such names the one with the fewest words unsaid is proposed;
// when two are as near, none is: a wrong proposal costs more than none.
IngredientMatcher::Match IngredientMatcher::propose(const QString& written) const
{
    // Content words must all be held by a candidate, while optional words only rank candidates.
    // Filler and all-digit words are dropped and repeats kept once. lastWord is the final kept
    // word, even when it repeats an earlier one.
    QStringList content;
    QStringList optional;
    QString lastWord;
    for (const QString& word : withSynonyms(allWords(written))) {
        if (fillerWords().contains(word) || isNumber(word))
            continue;
        QStringList& into = optionalWords().contains(word) ? optional : content;
        if (!into.contains(word))
            into.append(word);
        lastWord = word;
    }
    // Only optional words, such as "chopped", or nothing at all: no name is proposed.
    if (content.isEmpty())
        return {};
    // Candidates are names that share at least one content word; the all_of test below then
    // requires every content word.
    QSet<int> candidates;
    for (const QString& word : std::as_const(content)) {
        const auto names = m_namesWithWord.constFind(word);
        if (names != m_namesWithWord.constEnd())
            candidates.unite(QSet<int>(names->cbegin(), names->cend()));
    }
    struct Score
    {
        int unsaid = 0;
        int optionalHits = 0;
        int lastWordInFamily = 0;
        // Compared as a tuple, smaller first: fewest unsaid words, then most optional words held,
        // then a name whose head or middle holds the last written word.
        auto key() const { return std::make_tuple(unsaid, -optionalHits, -lastWordInFamily); }
    };
    int best = -1;
    bool tied = false;
    Score bestScore;
    // candidates has no set order, but the result does not depend on it. tied is cleared whenever
    // a strictly better score appears, so it stays set only when the best score itself is shared.
    for (int index : std::as_const(candidates)) {
        const Name& name = m_names.at(index);
        const auto has = [&name](const QString& word) {
            return name.head.contains(word) || name.middle.contains(word) || name.last.contains(word);
        };
        if (!std::all_of(content.cbegin(), content.cend(), has))
            continue;
        const auto said
            = [&](const QString& word) { return content.contains(word) || optional.contains(word); };
        // A flavoring, jello, soup, chocolate or oil is meant only when the name says so.
        const bool namedKind = std::any_of(name.head.cbegin(), name.head.cend(),
            [](const QString& word) { return namedKindWords().contains(word); });
        // Example: "lemon" reaches a name with head "jello" and last "lemon". Unless "lemon"
        // stands in no other vocabulary name, that name is skipped because the written text says
        // none of the named-kind words. "extract" counts as saying one, because it becomes
        // "flavoring" through the synonyms.
        if (namedKind && !name.ownWords
            && !std::any_of(namedKindWords().cbegin(), namedKindWords().cend(), said))
            continue;
        Score score;
        bool fits = true;
        // Head words are never checked, so the category may always go unsaid. A middle word may go
        // unsaid only when it is a family that may be left out and no content word is itself a
        // family word. For "mozzarella", the "cheese" of "Dairy - Cheese - Mozzarella" counts as
        // one unsaid word.
        for (const QString& word : name.middle) {
            if (said(word))
                continue;
            const bool generic = std::any_of(content.cbegin(), content.cend(),
                [this](const QString& w) { return m_familyWords.contains(w); });
            if (!unsaidFamilyWords().contains(word) || generic) {
                fits = false;
                break;
            }
            ++score.unsaid;
        }
        // A last-part word may go unsaid only for plain kinds. "milk" against "Dairy - Milk -
        // Whole" leaves "whole" unsaid and scores one; any other milk name outside plainKinds
        // fails.
        for (const QString& word : name.last) {
            if (said(word))
                continue;
            if (!name.plainKind) {
                fits = false;
                break;
            }
            ++score.unsaid;
        }
        if (!fits)
            continue;
        // has() looks in every part, so an optional word such as "fresh" in "Fish - Tuna - Fresh"
        // favours that name over one without it.
        for (const QString& word : std::as_const(optional))
            score.optionalHits += has(word) ? 1 : 0;
        // Favours the name in which the written noun is the family rather than the kind. For text
        // ending in "milk", a name with "milk" in its head or middle beats one that has it only in
        // its last part.
        score.lastWordInFamily = name.head.contains(lastWord) || name.middle.contains(lastWord) ? 1 : 0;
        if (best < 0 || score.key() < bestScore.key()) {
            best = index;
            bestScore = score;
            tied = false;
        } else if (score.key() == bestScore.key()) {
            tied = true;
        }
    }
    // No candidate fitted, or two fitted equally well: nothing is proposed.
    if (best < 0 || tied)
        return {};
    return { Kind::Proposed, m_vocabulary.at(best) };
}

/*
 * Maps unit codes and words from recipe files onto the editor's units through four static tables:
 * MealMaster codes, single words, multi-word phrases and other measures. Each lookup builds a hash
 * or list of its table on first use and keeps it in a function-local static. Every hit goes
 * through mapped, which asks UnitKinds for the editor's unit and factor. fromMealMaster and
 * fromWord return an unknown unit as typed with known false. fromLeadingWord and fromLeadingPhrase
 * instead return an empty mapping when nothing matches, since they only look for a unit at the
 * start of free text. The last functions go the other way or list the tables' texts.
 */
#include "import/RecipeUnits.h"

#include "plan/UnitKinds.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace {

// A row of the code, word or phrase tables. Its text must be in lower case, because keys are
// lowered before the lookup. The rows are static, so hashes can keep pointers to them.
struct Entry
{
    const char* text;
    const char* unit; // one of UnitKinds' units, or a measure word as the editor gets it
};

// MealMaster's codes, compared in lower case ("t" and "T" are told apart before).
const Entry MealMasterCodes[] = { { "c", "cup" }, { "tb", "Tbs" }, { "ts", "tsp" }, { "g", "gram" },
    { "kg", "kg" }, { "ml", "ml" }, { "l", "liter" }, { "cl", "cl" }, { "dl", "dl" }, { "oz", "oz" },
    { "lb", "lb" }, { "pt", "pt" }, { "qt", "qt" }, { "ga", "gal" }, { "pn", "pinch" }, { "ds", "dash" },
    { "bn", "bunch" }, { "sl", "slice" }, { "ea", "ea" },
    // Codes for units the editor does not list: written out so that they read as words.
    { "cn", "can" }, { "pk", "package" }, { "sm", "small" }, { "md", "medium" }, { "lg", "large" },
    { "dr", "drop" }, { "ct", "carton" }, { "fl", "fl oz" }, { "mg", "mg" }, { "cg", "cg" }, { "dg", "dg" },
    { "cb", "cc" }, { "x", "x" } };

// Words, compared in lower case without a final point ("T" and "t" are told apart before).
const Entry Words[] = {
    // English
    { "cup", "cup" },
    { "cups", "cup" },
    { "c", "cup" },
    { "tablespoon", "Tbs" },
    { "tablespoons", "Tbs" },
    { "tbsp", "Tbs" },
    { "tbsps", "Tbs" },
    { "tbs", "Tbs" },
    { "tbl", "Tbs" },
    { "tbls", "Tbs" },
    { "tb", "Tbs" },
    { "teaspoon", "tsp" },
    { "teaspoons", "tsp" },
    { "tsp", "tsp" },
    { "tsps", "tsp" },
    { "ts", "tsp" },
    { "tablespoonful", "Tbs" },
    { "tablespoonfuls", "Tbs" },
    { "teaspoonful", "tsp" },
    { "teaspoonfuls", "tsp" },
    { "gram", "gram" },
    { "grams", "gram" },
    { "gramme", "gram" },
    { "grammes", "gram" },
    { "g", "gram" },
    { "gm", "gram" },
    { "gms", "gram" },
    { "kilogram", "kg" },
    { "kilograms", "kg" },
    { "kg", "kg" },
    { "kgs", "kg" },
    { "kilo", "kg" },
    { "kilos", "kg" },
    { "gr", "gram" },
    { "milliliter", "ml" },
    { "milliliters", "ml" },
    { "millilitre", "ml" },
    { "millilitres", "ml" },
    { "ml", "ml" },
    { "mls", "ml" },
    { "liter", "liter" },
    { "liters", "liter" },
    { "litre", "liter" },
    { "litres", "liter" },
    { "l", "liter" },
    { "ltr", "liter" },
    { "centiliter", "cl" },
    { "centiliters", "cl" },
    { "centilitre", "cl" },
    { "centilitres", "cl" },
    { "cl", "cl" },
    { "deciliter", "dl" },
    { "deciliters", "dl" },
    { "decilitre", "dl" },
    { "decilitres", "dl" },
    { "dl", "dl" },
    { "ounce", "oz" },
    { "ounces", "oz" },
    { "oz", "oz" },
    { "ozs", "oz" },
    { "pound", "lb" },
    { "pounds", "lb" },
    { "lb", "lb" },
    { "lbs", "lb" },
    { "pint", "pt" },
    { "pints", "pt" },
    { "pt", "pt" },
    { "pts", "pt" },
    { "quart", "qt" },
    { "quarts", "qt" },
    { "qt", "qt" },
    { "qts", "qt" },
    { "gallon", "gal" },
    { "gallons", "gal" },
    { "gal", "gal" },
    { "gals", "gal" },
    { "pinch", "pinch" },
    { "pinches", "pinch" },
    { "dash", "dash" },
    { "dashes", "dash" },
    { "bunch", "bunch" },
    { "bunches", "bunch" },
    { "slice", "slice" },
    { "slices", "slice" },
    { "each", "ea" },
    { "ea", "ea" },
    { "clove", "clove" },
    { "cloves", "clove" },
    { "stalk", "stalk" },
    { "stalks", "stalk" },
    { "dozen", "doz" },
    { "doz", "doz" },
    { "bushel", "bushel" },
    { "bushels", "bushel" },
    { "leaf", "leaf/leaves" },
    { "leaves", "leaf/leaves" },
    { "leaf/leaves", "leaf/leaves" },
    { "link", "link" },
    { "links", "link" },
    { "loaf", "loaf" },
    { "loaves", "loaf" },
    { "pat", "pat" },
    { "pats", "pat" },
    { "peck", "peck" },
    { "pecks", "peck" },
    { "square", "square" },
    { "squares", "square" },
    // German
    { "el", "Tbs" },
    { "essl", "Tbs" },
    { "esslöffel", "Tbs" },
    { "eßlöffel", "Tbs" },
    { "tl", "tsp" },
    { "teel", "tsp" },
    { "teelöffel", "tsp" },
    { "prise", "pinch" },
    { "prisen", "pinch" },
    { "zehe", "clove" },
    { "zehen", "clove" },
    { "bund", "bunch" },
    { "scheibe", "slice" },
    { "scheiben", "slice" },
    { "stück", "ea" },
    { "stk", "ea" },
    { "tasse", "cup" },
    { "tassen", "cup" },
    { "gramm", "gram" },
    { "blatt", "leaf/leaves" },
    { "blätter", "leaf/leaves" },
    // French
    { "cs", "Tbs" },
    { "cc", "tsp" },
    { "cuillère", "Tbs" },
    { "pincée", "pinch" },
    { "pincées", "pinch" },
    { "gousse", "clove" },
    { "gousses", "clove" },
    { "botte", "bunch" },
    { "bottes", "bunch" },
    { "tranche", "slice" },
    { "tranches", "slice" },
    { "feuille", "leaf/leaves" },
    { "feuilles", "leaf/leaves" },
    { "tasses", "cup" },
    // Italian
    { "cucchiaio", "Tbs" },
    { "cucchiai", "Tbs" },
    { "cucchiaino", "tsp" },
    { "cucchiaini", "tsp" },
    { "pizzico", "pinch" },
    { "pizzichi", "pinch" },
    { "spicchio", "clove" },
    { "spicchi", "clove" },
    { "mazzo", "bunch" },
    { "mazzetto", "bunch" },
    { "fetta", "slice" },
    { "fette", "slice" },
    { "tazza", "cup" },
    { "tazze", "cup" },
    { "foglia", "leaf/leaves" },
    { "foglie", "leaf/leaves" },
    { "costa", "stalk" },
    { "coste", "stalk" },
    { "grammi", "gram" },
    { "litro", "liter" },
    { "litri", "liter" },
    // Spanish and Portuguese
    { "cucharada", "Tbs" },
    { "cucharadas", "Tbs" },
    { "cucharadita", "tsp" },
    { "cucharaditas", "tsp" },
    { "pizca", "pinch" },
    { "pizcas", "pinch" },
    { "diente", "clove" },
    { "dientes", "clove" },
    { "manojo", "bunch" },
    { "rebanada", "slice" },
    { "rebanadas", "slice" },
    { "loncha", "slice" },
    { "lonchas", "slice" },
    { "taza", "cup" },
    { "tazas", "cup" },
    { "hoja", "leaf/leaves" },
    { "hojas", "leaf/leaves" },
    { "gramos", "gram" },
    { "litros", "liter" },
    { "xícara", "cup" },
    { "xícaras", "cup" },
    { "pitada", "pinch" },
    { "pitadas", "pinch" },
    { "dente", "clove" },
    { "dentes", "clove" },
    { "fatia", "slice" },
    { "fatias", "slice" },
    { "maço", "bunch" },
    // Dutch
    { "eetlepel", "Tbs" },
    { "eetlepels", "Tbs" },
    { "theelepel", "tsp" },
    { "theelepels", "tsp" },
    { "snufje", "pinch" },
    { "teen", "clove" },
    { "teentje", "clove" },
    { "teentjes", "clove" },
    { "tenen", "clove" },
    { "bos", "bunch" },
    { "bosje", "bunch" },
    { "plak", "slice" },
    { "plakken", "slice" },
    { "plakje", "slice" },
    { "plakjes", "slice" },
    { "kopje", "cup" },
    { "kopjes", "cup" },
    { "stuk", "ea" },
    { "stuks", "ea" },
    // Swedish
    { "msk", "Tbs" },
    { "tsk", "tsp" },
    { "krm", "ml" },
    { "nypa", "pinch" },
    { "klyfta", "clove" },
    { "klyftor", "clove" },
    { "knippe", "bunch" },
    { "skiva", "slice" },
    { "skivor", "slice" },
    { "st", "ea" },
    // Czech
    { "lžíce", "Tbs" },
    { "lžic", "Tbs" },
    { "lžička", "tsp" },
    { "lžičky", "tsp" },
    { "lžiček", "tsp" },
    { "ks", "ea" },
    { "stroužek", "clove" },
    { "stroužky", "clove" },
    { "stroužků", "clove" },
    { "špetka", "pinch" },
    { "špetky", "pinch" },
    { "hrnek", "cup" },
    { "hrnky", "cup" },
    { "hrnku", "cup" },
    { "svazek", "bunch" },
    { "plátek", "slice" },
    { "plátky", "slice" },
    { "plátků", "slice" },
    // Turkish and Hungarian
    { "adet", "ea" },
    { "diş", "clove" },
    { "demet", "bunch" },
    { "dilim", "slice" },
    { "ek", "Tbs" },
    { "evőkanál", "Tbs" },
    { "tk", "tsp" },
    { "teáskanál", "tsp" },
    { "csipet", "pinch" },
    { "db", "ea" },
    { "gerezd", "clove" },
    { "csokor", "bunch" },
    { "szelet", "slice" },
};

// Units of several words, compared in lower case.
const Entry Phrases[] = { { "c. à soupe", "Tbs" }, { "c. à s.", "Tbs" }, { "c.à.s.", "Tbs" },
    { "c.à.s", "Tbs" }, { "c. a s.", "Tbs" }, { "c. à café", "tsp" }, { "c. à c.", "tsp" },
    { "c.à.c.", "tsp" }, { "c.à.c", "tsp" }, { "cuillère à soupe", "Tbs" }, { "cuillères à soupe", "Tbs" },
    { "cuillerée à soupe", "Tbs" }, { "cuillerées à soupe", "Tbs" }, { "cuillère à café", "tsp" },
    { "cuillères à café", "tsp" }, { "cuillerée à café", "tsp" }, { "cuillerées à café", "tsp" },
    { "cucharada sopera", "Tbs" }, { "cucharadas soperas", "Tbs" }, { "colher de sopa", "Tbs" },
    { "colheres de sopa", "Tbs" }, { "colher de chá", "tsp" }, { "colheres de chá", "tsp" },
    { "yemek kaşığı", "Tbs" }, { "çay kaşığı", "tsp" }, { "tatlı kaşığı", "tatlı kaşığı" },
    { "su bardağı", "su bardağı" }, { "fl oz", "fl oz" }, { "fluid ounce", "fl oz" },
    { "fluid ounces", "fl oz" } };

// A row of OtherMeasures: such a measure is only recognized and kept as written, never mapped to
// an editor unit.
struct Measure
{
    const char* text;
    bool container; // holds an amount: a size in front of it is a note ("1 (14 oz) can")
};

// Measures the editor does not list, taken from the start of an ingredient's text as typed.
const Measure OtherMeasures[] = { { "can", true }, { "cans", true }, { "jar", true }, { "jars", true },
    { "package", true }, { "packages", true }, { "pkg", true }, { "pkgs", true }, { "sprig", false },
    { "sprigs", false }, { "head", false }, { "heads", false }, { "stick", true }, { "sticks", true },
    { "piece", true }, { "pieces", true }, { "handful", false }, { "handfuls", false }, { "envelope", true },
    { "envelopes", true }, { "bottle", true }, { "bottles", true }, { "box", true }, { "boxes", true },
    { "bag", true }, { "bags", true }, { "drop", false }, { "drops", false }, { "carton", true },
    { "cartons", true }, { "tin", true }, { "tins", true }, { "packet", true }, { "packets", true },
    { "container", true }, { "containers", true }, { "tub", true }, { "tubs", true }, { "pouch", true },
    { "pouches", true }, { "block", true }, { "blocks", true }, { "ear", false }, { "ears", false },
    { "knob", true }, { "knobs", true }, { "sheet", false }, { "sheets", false }, { "rib", false },
    { "ribs", false }, { "splash", false }, { "splashes", false }, { "pack", true }, { "packs", true },
    { "sachet", true }, { "sachets", true }, { "pot", true }, { "pots", true }, { "tube", true },
    { "tubes", true }, { "punnet", true }, { "punnets", true }, { "roll", true }, { "rolls", true },
    { "scoop", false }, { "scoops", false },
    // Other languages
    { "dose", true }, { "dosen", true }, { "päckchen", true }, { "pck", true }, { "pkt", true },
    { "becher", true }, { "glas", true }, { "gläser", true }, { "zweig", false }, { "zweige", false },
    { "msp", false }, { "bouquet", false }, { "boîte", true }, { "boîtes", true }, { "verre", false },
    { "verres", false }, { "brin", false }, { "brins", false }, { "bustina", true }, { "bustine", true },
    { "bicchiere", false }, { "bicchieri", false }, { "rametto", false }, { "rametti", false },
    { "scatola", true }, { "scatole", true }, { "lattina", true }, { "barattolo", true }, { "vasetto", true },
    { "lata", true }, { "latas", true }, { "chorrito", false }, { "vaso", false }, { "vasos", false },
    { "sobre", true }, { "sobres", true }, { "paquete", true }, { "blik", true }, { "blikken", true },
    { "zakje", true }, { "zakjes", true }, { "takje", false }, { "takjes", false }, { "pak", true },
    { "burk", true }, { "burkar", true }, { "paket", true }, { "balíček", true }, { "plechovka", true },
    { "plechovky", true }, { "tutam", false }, { "kutu", true }, { "fej", false }, { "csomag", true },
    { "doboz", true }, { "pacote", true } };

// The unit of a table entry as the editor gets it: "cl" in "ml" ten times as many.
RecipeUnits::Mapping mapped(const char* unit)
{
    // The unit text and factor come from UnitKinds, and the result is always marked known.
    const UnitKinds::InEditor inEditor = UnitKinds::inEditorUnits(QString::fromUtf8(unit));
    return { inEditor.unit, inEditor.factor, true };
}

// A table by its texts: the words are looked up for every line read.
template<typename Row, size_t N> QHash<QString, const Row*> indexOf(const Row (&table)[N])
{
    // QHash::insert replaces an existing key, so of two rows with the same text the later one
    // would win. The pointers stay valid because the tables are static arrays.
    QHash<QString, const Row*> index;
    for (const Row& row : table)
        index.insert(QString::fromUtf8(row.text), &row);
    return index;
}

// A unit from a table; "T" is a tablespoon and "t" a teaspoon, other keys are compared in lower
// case. An unknown unit stays as typed.
RecipeUnits::Mapping lookUp(
    const QHash<QString, const Entry*>& index, const QString& key, const QString& typed)
{
    // An empty key is a blank unit, not an unknown one: it gives an empty unit, factor 1 and known
    // true, so no text is passed through.
    if (key.isEmpty())
        return { QString(), 1, true };
    // These are checked before lowering, since both would lower to "t". "TB" or "Tsp" still go
    // through the table in lower case.
    if (key == QLatin1String("T"))
        return mapped("Tbs");
    if (key == QLatin1String("t"))
        return mapped("tsp");
    const Entry* entry = index.value(key.toLower());
    // An unknown unit keeps the typed text, which for fromWord includes its final point: "Sprigs."
    // comes back as "Sprigs." with known false.
    return entry ? mapped(entry->unit) : RecipeUnits::Mapping { typed, 1, false };
}

const Measure* otherMeasure(const QString& lower)
{
    // The hash is built on the first call. Callers pass the word already lower-cased and without
    // its final point.
    static const QHash<QString, const Measure*> measures = indexOf(OtherMeasures);
    return measures.value(lower);
}

QString withoutPoint(const QString& word)
{
    QString key = word.trimmed();
    // The word is trimmed and only one final point is dropped, so "Tbsp." becomes "Tbsp". A lone
    // "." is kept, so it never becomes an empty key.
    if (key.size() > 1 && key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key;
}

template<size_t N> QStringList textsOf(const Entry (&table)[N])
{
    QStringList texts;
    for (const Entry& entry : table)
        texts << QString::fromUtf8(entry.text);
    return texts;
}

} // namespace

namespace RecipeUnits {

Mapping fromMealMaster(const QString& code)
{
    static const QHash<QString, const Entry*> codes = indexOf(MealMasterCodes);
    // The code is trimmed for both the key and the pass-through text: " C " gives cup, while " xx
    // " gives "xx" unknown.
    return lookUp(codes, code.trimmed(), code.trimmed());
}

Mapping fromWord(const QString& word)
{
    static const QHash<QString, const Entry*> words = indexOf(Words);
    // The key loses its final point but the pass-through text keeps it: "Tbsp." gives Tbs, while
    // an unknown "Qty." stays "Qty.".
    return lookUp(words, withoutPoint(word), word.trimmed());
}

Mapping fromLeadingWord(const QString& word)
{
    const QString key = withoutPoint(word);
    // Single characters are refused before any lookup, so "T", "c", "g" or "g." at the start of a
    // text never count as units here, though fromWord would take them.
    if (key.size() < 2)
        return {};
    // The Words table comes before other measures. A word in neither table gives the empty
    // mapping, not the word as typed.
    Mapping mapping = fromWord(key);
    if (mapping.known)
        return mapping;
    // An other measure keeps the key as written, with its case but without its point, and with
    // factor 1: "Cans." gives "Cans".
    if (otherMeasure(key.toLower()))
        return { key, 1, true };
    return {};
}

Mapping fromLeadingPhrase(QStringView text, qsizetype& length)
{
    static const QList<QPair<QString, const Entry*>> phrases = [] {
        QList<QPair<QString, const Entry*>> result;
        for (const Entry& phrase : Phrases)
            result.append({ QString::fromUtf8(phrase.text), &phrase });
        return result;
    }();
    length = 0;
    // Only a text starting with a letter can start a phrase, so an amount or a blank in front
    // means no phrase and length 0.
    if (text.isEmpty() || !text.front().isLetter())
        return {};
    // Twenty-four characters are more than the longest phrase in the table, so only that much of
    // the text is lowered.
    const QString lower = text.left(24).toString().toLower();
    Mapping best;
    for (const auto& [words, phrase] : phrases) {
        // The longest match wins whatever the table order, because a phrase no longer than the
        // best so far is skipped. For "fluid ounces milk", "fluid ounce" (11) fails the whole-word
        // check on the "s", and "fluid ounces" is taken with length 12.
        if (words.size() <= length || !lower.startsWith(words))
            continue;
        // Whole words only: "fl oz" is not the start of "fl ozs".
        if (lower.size() > words.size() && lower.at(words.size()).isLetterOrNumber())
            continue;
        // length is set only on a match, so it stays 0 whenever best is still the empty mapping.
        best = mapped(phrase->unit);
        length = words.size();
    }
    return best;
}

QString withoutPreposition(const QString& name)
{
    // Anchored at the start and case-insensitive, it matches "of", "de", "di" or "du" together
    // with all the blanks after them. It also matches "d" and an apostrophe character when a word
    // character follows, which the lookahead leaves out of the match. "de  farine" loses four
    // characters, "d'huile" two, and "dessert" none.
    static const QRegularExpression preposition(
        QStringLiteral("^(?:(?:of|de|di|du)\\s+|d['\\x{2019}](?=\\w))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = preposition.match(name);
    // A name that is nothing but the preposition, such as "of ", is returned whole rather than
    // emptied.
    if (match.hasMatch() && match.capturedLength() < name.size())
        return name.mid(match.capturedLength());
    return name;
}

bool isContainer(const QString& word)
{
    // The word is trimmed, lowered and stripped of its point. Only rows of OtherMeasures can be
    // containers, so a word of the Words table such as "cup" gives false.
    const Measure* measure = otherMeasure(withoutPoint(word).toLower());
    return measure && measure->container;
}

QString mealMasterCode(const QString& unit)
{
    // Tbs and tsp are answered before the table scan.
    if (unit == QLatin1String("Tbs"))
        return QStringLiteral("tb");
    if (unit == QLatin1String("tsp"))
        return QStringLiteral("ts");
    // Otherwise the result is the first code in table order whose unit reaches the editor with
    // factor 1 and equals the unit. A code that the editor gets only through a factor is never
    // returned, and a unit no code maps to gives an empty string. Each step calls UnitKinds
    // through mapped.
    for (const Entry& entry : MealMasterCodes) {
        const Mapping mapping = mapped(entry.unit);
        if (mapping.factor == 1 && unit == mapping.unit)
            return QString::fromLatin1(entry.text);
    }
    return {};
}

QStringList mealMasterCodes()
{
    return textsOf(MealMasterCodes);
}

QStringList words()
{
    // OtherMeasures is left out of this list.
    return textsOf(Words) + textsOf(Phrases);
}

} // namespace RecipeUnits

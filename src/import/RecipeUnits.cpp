#include "import/RecipeUnits.h"

namespace {

struct Entry
{
    const char* text;
    const char* unit;
    double factor;
};

// MealMaster's codes, compared in lower case ("t" and "T" are told apart before).
const Entry MealMasterCodes[]
    = { { "c", "cup", 1 }, { "tb", "Tbs", 1 }, { "ts", "tsp", 1 }, { "g", "gram", 1 }, { "kg", "kg", 1 },
          { "ml", "ml", 1 }, { "l", "liter", 1 }, { "cl", "ml", 10 }, { "dl", "ml", 100 }, { "oz", "oz", 1 },
          { "lb", "lb", 1 }, { "pt", "pt", 1 }, { "qt", "qt", 1 }, { "ga", "gal", 1 }, { "pn", "pinch", 1 },
          { "ds", "dash", 1 }, { "bn", "bunch", 1 }, { "sl", "slice", 1 }, { "ea", "ea", 1 },
          // Codes for units the editor does not list: written out so that they read as words.
          { "cn", "can", 1 }, { "pk", "package", 1 }, { "sm", "small", 1 }, { "md", "medium", 1 },
          { "lg", "large", 1 }, { "dr", "drop", 1 }, { "ct", "carton", 1 }, { "fl", "fl oz", 1 },
          { "mg", "mg", 1 }, { "cg", "cg", 1 }, { "dg", "dg", 1 }, { "cb", "cc", 1 }, { "x", "x", 1 } };

// Words, compared in lower case without a final point ("T" and "t" are told apart before).
const Entry Words[] = { { "cup", "cup", 1 }, { "cups", "cup", 1 }, { "c", "cup", 1 },
    { "tablespoon", "Tbs", 1 }, { "tablespoons", "Tbs", 1 }, { "tbsp", "Tbs", 1 }, { "tbsps", "Tbs", 1 },
    { "tbs", "Tbs", 1 }, { "tbl", "Tbs", 1 }, { "tbls", "Tbs", 1 }, { "tb", "Tbs", 1 },
    { "teaspoon", "tsp", 1 }, { "teaspoons", "tsp", 1 }, { "tsp", "tsp", 1 }, { "tsps", "tsp", 1 },
    { "ts", "tsp", 1 }, { "tablespoonful", "Tbs", 1 }, { "tablespoonfuls", "Tbs", 1 },
    { "teaspoonful", "tsp", 1 }, { "teaspoonfuls", "tsp", 1 }, { "gram", "gram", 1 }, { "grams", "gram", 1 },
    { "gramme", "gram", 1 }, { "grammes", "gram", 1 }, { "g", "gram", 1 }, { "gm", "gram", 1 },
    { "kilogram", "kg", 1 }, { "kilograms", "kg", 1 }, { "kg", "kg", 1 }, { "kgs", "kg", 1 },
    { "kilo", "kg", 1 }, { "kilos", "kg", 1 }, { "gr", "gram", 1 }, { "milliliter", "ml", 1 },
    { "milliliters", "ml", 1 }, { "millilitre", "ml", 1 }, { "millilitres", "ml", 1 }, { "ml", "ml", 1 },
    { "mls", "ml", 1 }, { "liter", "liter", 1 }, { "liters", "liter", 1 }, { "litre", "liter", 1 },
    { "litres", "liter", 1 }, { "l", "liter", 1 }, { "ltr", "liter", 1 }, { "centiliter", "ml", 10 },
    { "centiliters", "ml", 10 }, { "centilitre", "ml", 10 }, { "centilitres", "ml", 10 }, { "cl", "ml", 10 },
    { "deciliter", "ml", 100 }, { "deciliters", "ml", 100 }, { "decilitre", "ml", 100 },
    { "decilitres", "ml", 100 }, { "dl", "ml", 100 }, { "ounce", "oz", 1 }, { "ounces", "oz", 1 },
    { "oz", "oz", 1 }, { "pound", "lb", 1 }, { "pounds", "lb", 1 }, { "lb", "lb", 1 }, { "lbs", "lb", 1 },
    { "pint", "pt", 1 }, { "pints", "pt", 1 }, { "pt", "pt", 1 }, { "pts", "pt", 1 }, { "quart", "qt", 1 },
    { "quarts", "qt", 1 }, { "qt", "qt", 1 }, { "qts", "qt", 1 }, { "gallon", "gal", 1 },
    { "gallons", "gal", 1 }, { "gal", "gal", 1 }, { "gals", "gal", 1 }, { "pinch", "pinch", 1 },
    { "pinches", "pinch", 1 }, { "dash", "dash", 1 }, { "dashes", "dash", 1 }, { "bunch", "bunch", 1 },
    { "bunches", "bunch", 1 }, { "slice", "slice", 1 }, { "slices", "slice", 1 }, { "each", "ea", 1 },
    { "ea", "ea", 1 }, { "clove", "clove", 1 }, { "cloves", "clove", 1 }, { "stalk", "stalk", 1 },
    { "stalks", "stalk", 1 }, { "dozen", "doz", 1 }, { "doz", "doz", 1 }, { "bushel", "bushel", 1 },
    { "bushels", "bushel", 1 }, { "leaf", "leaf/leaves", 1 }, { "leaves", "leaf/leaves", 1 },
    { "leaf/leaves", "leaf/leaves", 1 }, { "link", "link", 1 }, { "links", "link", 1 }, { "loaf", "loaf", 1 },
    { "loaves", "loaf", 1 }, { "pat", "pat", 1 }, { "pats", "pat", 1 }, { "peck", "peck", 1 },
    { "pecks", "peck", 1 }, { "square", "square", 1 }, { "squares", "square", 1 } };

// Measures the editor does not list, taken from the start of an ingredient's text as typed.
const char* const OtherMeasures[] = { "can", "cans", "jar", "jars", "package", "packages", "pkg", "sprig",
    "sprigs", "head", "heads", "stick", "sticks", "piece", "pieces", "handful", "handfuls", "envelope",
    "envelopes", "bottle", "bottles", "box", "boxes", "bag", "bags", "drop", "drops", "carton", "cartons",
    "tin", "tins", "packet", "packets", "pkgs", "container", "containers", "tub", "tubs", "pouch", "pouches",
    "block", "blocks", "ear", "ears", "knob", "knobs", "sheet", "sheets", "rib", "ribs", "splash", "splashes",
    "pack", "packs", "sachet", "sachets", "pot", "pots", "tube", "tubes", "punnet", "punnets", "roll",
    "rolls", "scoop", "scoops" };

template<size_t N> RecipeUnits::Mapping lookUp(const Entry (&table)[N], const QString& key)
{
    for (const Entry& entry : table) {
        if (key == QLatin1String(entry.text))
            return { QString::fromLatin1(entry.unit), entry.factor, true };
    }
    return {};
}

QString withoutPoint(const QString& word)
{
    QString key = word.trimmed();
    if (key.size() > 1 && key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key;
}

} // namespace

namespace RecipeUnits {

QStringList editorUnits()
{
    return { QStringLiteral(" "), QStringLiteral("bushel"), QStringLiteral("bunch"), QStringLiteral("clove"),
        QStringLiteral("cup"), QStringLiteral("dash"), QStringLiteral("doz"), QStringLiteral("ea"),
        QStringLiteral("gal"), QStringLiteral("gram"), QStringLiteral("kg"), QStringLiteral("lb"),
        QStringLiteral("leaf/leaves"), QStringLiteral("link"), QStringLiteral("liter"),
        QStringLiteral("loaf"), QStringLiteral("ml"), QStringLiteral("oz"), QStringLiteral("pat"),
        QStringLiteral("peck"), QStringLiteral("pinch"), QStringLiteral("pt"), QStringLiteral("qt"),
        QStringLiteral("slice"), QStringLiteral("square"), QStringLiteral("stalk"), QStringLiteral("Tbs"),
        QStringLiteral("tsp") };
}

Mapping fromMealMaster(const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return { QString(), 1, true };
    if (key == QLatin1String("T"))
        return { QStringLiteral("Tbs"), 1, true };
    if (key == QLatin1String("t"))
        return { QStringLiteral("tsp"), 1, true };
    Mapping mapping = lookUp(MealMasterCodes, key.toLower());
    if (!mapping.known)
        mapping.unit = key;
    return mapping;
}

Mapping fromWord(const QString& word)
{
    const QString key = withoutPoint(word);
    if (key.isEmpty())
        return { QString(), 1, true };
    if (key == QLatin1String("T"))
        return { QStringLiteral("Tbs"), 1, true };
    if (key == QLatin1String("t"))
        return { QStringLiteral("tsp"), 1, true };
    Mapping mapping = lookUp(Words, key.toLower());
    if (!mapping.known)
        mapping.unit = word.trimmed();
    return mapping;
}

Mapping fromLeadingWord(const QString& word)
{
    const QString key = withoutPoint(word);
    if (key.size() < 2)
        return {};
    Mapping mapping = fromWord(key);
    if (mapping.known)
        return mapping;
    const QString lower = key.toLower();
    for (const char* measure : OtherMeasures) {
        if (lower == QLatin1String(measure))
            return { key, 1, true };
    }
    return {};
}

QString mealMasterCode(const QString& unit)
{
    if (unit == QLatin1String("Tbs"))
        return QStringLiteral("tb");
    if (unit == QLatin1String("tsp"))
        return QStringLiteral("ts");
    for (const Entry& entry : MealMasterCodes) {
        if (entry.factor == 1 && unit == QLatin1String(entry.unit))
            return QString::fromLatin1(entry.text);
    }
    return {};
}

} // namespace RecipeUnits

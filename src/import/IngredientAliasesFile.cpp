/*
 * Reads and updates the remembered ingredient mappings held in a TaggedLinesFile's content. Names
 * are compared by their folded key, so a difference in letter case alone does not make a second
 * mapping.
 */
#include "import/IngredientAliasesFile.h"

#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <algorithm>

namespace IngredientAliasesFile {

const TaggedLinesFile& file()
{
    // A function-local static, built once on first use.
    static const TaggedLinesFile aliases(
        QStringLiteral("vorello-IngredientAliases.txt"), QStringLiteral("Vorello Ingredient Aliases"));
    return aliases;
}

QHash<QString, QString> aliases(const TaggedLinesFile::Content& content)
{
    QHash<QString, QString> result;
    for (const TaggedLinesFile::Line& line : content.lines) {
        // A line with an empty tag or value, or with a TAB in its value, gives no mapping. A later
        // line with the same folded tag overwrites an earlier one.
        if (!line.tag.isEmpty() && !line.value.isEmpty() && !line.value.contains(QLatin1Char('\t')))
            result.insert(TextOrder::foldedKey(line.tag), line.value);
    }
    return result;
}

void remember(TaggedLinesFile::Content& content, const QHash<QString, QString>& mappings)
{
    // In the order of the names, so that the file does not depend on the hash's order.
    QStringList written = mappings.keys();
    std::sort(written.begin(), written.end());
    for (const QString& name : written) {
        const QString tag = TextLines::singleLine(name);
        const QString value = TextLines::singleLine(mappings.value(name));
        const QString key = TextOrder::foldedKey(tag);
        // Only the first line with the same folded tag is matched. It is rewritten only when its
        // value differs, so an unchanged mapping keeps its line, spelling included.
        auto line = std::find_if(
            content.lines.begin(), content.lines.end(), [&key](const TaggedLinesFile::Line& l) {
                return !l.tag.isEmpty() && TextOrder::foldedKey(l.tag) == key;
            });
        if (line != content.lines.end()) {
            if (line->value != value)
                *line = TaggedLinesFile::makeLine(tag, value);
        } else {
            content.lines.append(TaggedLinesFile::makeLine(tag, value));
        }
    }
}

} // namespace IngredientAliasesFile

// libFuzzer target for the menu-item file as the editor reads and writes it. Reading any bytes,
// writing what was read and reading again gives the same item and the kept lines byte for byte,
// and a second write changes nothing; written without the old bytes it reads back the same too.
#include "FuzzCheck.h"
#include "storage/MenuItemFile.h"
#include "storage/TextLines.h"

#include <cstdint>

namespace {

bool sameRecord(const MenuItemRecord& a, const MenuItemRecord& b)
{
    return a.name == b.name && a.feeds == b.feeds && a.ingredients == b.ingredients;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MenuItemFile::EditorContent read = MenuItemFile::parseForEditor(bytes);
    check(read.record.ingredients.size() <= MenuItemFile::EditorLineLimit, "too many rows");

    const QByteArray written = MenuItemFile::toBytes(read.record, read.keptLines, read.originals);
    const MenuItemFile::EditorContent again = MenuItemFile::parseForEditor(written);
    check(sameRecord(again.record, read.record), "item differs after a write");
    check(again.keptLines == read.keptLines, "kept lines differ after a write");
    check(MenuItemFile::toBytes(again.record, again.keptLines, again.originals) == written,
        "a second write differs");

    // Every row edited (no old bytes): the rows read back with their unit's leading blanks gone.
    const QByteArray fresh = MenuItemFile::toBytes(read.record, read.keptLines);
    const MenuItemFile::EditorContent freshRead = MenuItemFile::parseForEditor(fresh);
    check(freshRead.keptLines == read.keptLines, "kept lines differ after a fresh write");
    check(freshRead.record.ingredients.size() == read.record.ingredients.size(), "row count differs");
    check(freshRead.record.name == TextLines::singleLine(read.record.name), "name differs");
    check(MenuItemFile::toBytes(freshRead.record, freshRead.keptLines) == fresh, "fresh write not stable");

    // Planning reads the same bytes without trouble.
    const MenuItemFile::PlanningContent plan = MenuItemFile::parseForPlanning(bytes);
    check(plan.ingredients.size() <= MenuItemFile::PlanningLineLimit, "too many planned rows");
    // Its lines and fields are those of the plain text reader, each line decoded on its own.
    const QStringList lines = TextLines::split(bytes);
    check(plan.feeds == TextLines::field(lines.value(0), 2), "planned feeds differ");
    for (qsizetype i = 0; i < plan.ingredients.size(); ++i) {
        const QString& line = lines.at(i + 1);
        const IngredientRow expected { TextLines::field(line, 1), TextLines::field(line, 2),
            TextLines::field(line, 3) };
        check(plan.ingredients.at(i) == expected, "planned row differs");
    }
    const qsizetype next = plan.ingredients.size() + 1;
    check(plan.ingredients.size() == MenuItemFile::PlanningLineLimit || next >= lines.size()
            || lines.at(next).isEmpty(),
        "planning stopped early");
    return 0;
}

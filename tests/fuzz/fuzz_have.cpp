// libFuzzer target for the have-list file and the ranking over it. Reading any bytes and writing
// them back unchanged gives the same bytes; setting every entry as it reads changes nothing;
// changing one entry changes that entry alone and keeps every other line byte for byte. The same
// bytes read as a menu item are then assessed against the list (exact sums of any amounts).
#include "FuzzCheck.h"
#include "catalogue/HaveList.h"
#include "catalogue/HaveRanking.h"
#include "storage/MenuItemFile.h"
#include "storage/TextLines.h"
#include "storage/TextOrder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TaggedLinesFile& file = HaveList::file();
    bool foreign = false;
    TaggedLinesFile::Content content = file.parse(bytes, &foreign);
    if (foreign || bytes.isEmpty())
        return 0;
    check(file.serialise(content) == bytes, "an unchanged list changes the file");

    HaveList list;
    list.setContent(content);
    const QVector<HaveList::Entry> entries = list.entries();
    for (const HaveList::Entry& entry : entries) {
        check(HaveList::isAmount(entry.amount) || entry.amount.isEmpty(), "an amount that is no number");
        list.set(entry);
    }
    // Names that differ in letter case alone are one: setting a later one again drops it.
    bool caseTwins = false;
    for (qsizetype i = 0; i < entries.size() && !caseTwins; ++i) {
        for (qsizetype j = i + 1; j < entries.size() && !caseTwins; ++j)
            caseTwins = TextOrder::equal(entries.at(i).ingredient, entries.at(j).ingredient);
    }
    if (!caseTwins)
        check(file.serialise(list.content()) == bytes, "setting what is there changes the file");

    if (!entries.isEmpty() && !caseTwins) {
        HaveList::Entry changed = entries.first();
        changed.amount = changed.amount == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        changed.unit = QStringLiteral("cup");
        list.set(changed);
        const QByteArray written = file.serialise(list.content());
        HaveList again;
        again.setContent(file.parse(written));
        QVector<HaveList::Entry> expected = entries;
        expected.first() = changed;
        check(again.entries() == expected, "a changed entry reads back otherwise");
        const QList<QByteArray> before = TextLines::splitBytes(bytes);
        const QList<QByteArray> after = TextLines::splitBytes(written);
        check(before.size() == after.size(), "a change adds or takes lines");
        int differing = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            differing += before.at(i) != after.at(i) ? 1 : 0;
        check(differing == 1, "a change touches more than its line");
    }

    const HaveRanking ranking(entries, { QStringLiteral("salt") });
    const HaveRanking::Assessment assessment = ranking.assess(MenuItemFile::parseForPlanning(bytes));
    check(HaveRanking::rank({ assessment, HaveRanking::noFile() }).last() == 1,
        "an item without a file ranks before one with");
    HaveRanking::toolTip(assessment);
    return 0;
}

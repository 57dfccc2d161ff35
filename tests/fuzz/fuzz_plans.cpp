// libFuzzer target for the file of meals on the calendar. Reading any bytes and writing them back
// unchanged gives the same bytes (an empty file gets its header); after adding, moving and removing meals,
// the written file reads back as the same meals in the same order (two meals of one day and name stay two),
// and every line that is no meal's stays, byte for byte and in its order.
#include "FuzzCheck.h"
#include "calendar/PlannedMeals.h"

#include <cstdint>

namespace {

bool sameMeals(const QList<PlannedMeals::Meal>& a, const QList<PlannedMeals::Meal>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).date != b.at(i).date || a.at(i).name != b.at(i).name || a.at(i).blocks != b.at(i).blocks)
            return false;
    }
    return true;
}

// The lines that are no meal's, non-empty ones only: a written file adds empty lines to part meals.
QList<QByteArray> keptLines(const QByteArray& bytes)
{
    QList<QByteArray> kept;
    for (const PlansFile::Line& line : PlansFile::parse(bytes).lines) {
        if (!line.understood && !line.raw.isEmpty())
            kept.append(line.raw);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PlannedMeals plans(QStringLiteral("/nonexistent/vorello-Plans.txt"));
    if (plans.read(bytes) != PlansFile::ReadStatus::Ok) {
        check(plans.mealCount() == 0, "a foreign file holds meals");
        return 0;
    }
    // An empty file is written as a file of ours with no meal: the header alone.
    check(plans.bytes() == (bytes.isEmpty() ? PlansFile::header().toUtf8() + '\n' : bytes),
        "an unchanged file changes");
    const QList<PlannedMeals::Meal> all = plans.allMeals();
    check(all.size() == plans.mealCount(), "meals lost in the index");
    if (!all.isEmpty()) {
        check(plans.mealsBetween(all.first().date, all.last().date).size() == all.size(),
            "a range misses meals");
        int inMonth = 0;
        for (int count : plans.mealCountsInMonth(all.first().date.year(), all.first().date.month()))
            inMonth += count;
        check(inMonth >= 1, "the first meal's month is empty");
    }

    // Edits: a second meal of the first meal's day and name, the last meal moved onto the first
    // one's day, the first meal removed.
    if (!all.isEmpty()) {
        const PlannedMeals::Meal first = all.first();
        check(plans.add(first.date, first.name, first.blocks, PlannedMeals::AddMode::KeepBoth) > 0,
            "add refused");
        check(plans.move(all.last().id, first.date), "move refused");
        check(plans.remove(first.id), "remove refused");
    }
    plans.add(QDate(2026, 3, 14), QStringLiteral("Lunch"),
        { { QStringLiteral("Stew"), QStringLiteral("4") } }, PlannedMeals::AddMode::KeepBoth);
    const QByteArray written = plans.bytes();
    PlannedMeals again(QStringLiteral("/nonexistent/vorello-Plans.txt"));
    check(again.read(written) == PlansFile::ReadStatus::Ok, "a written file is not ours");
    check(sameMeals(again.allMeals(), plans.allMeals()), "meals differ after a write");
    check(keptLines(written) == keptLines(bytes), "kept lines differ after a write");
    check(again.bytes() == written, "a second write differs");
    return 0;
}

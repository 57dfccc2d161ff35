// "Have": ranking a catalogue of N menu items (ten ingredient lines each, from a vocabulary of
// 400 names in volumes, masses, counts and units of no kind) against a have-list of 60
// ingredients, two in three with an amount, and 20 staples; what the list shows on every change
// of the have-list or of an item file.
#include "catalogue/HaveRanking.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LinesPerItem = 10;
constexpr int Vocabulary = 400;

QString ingredient(int i)
{
    return QStringLiteral("Pantry - Shelf %1 - Ingredient %2").arg(i % 7).arg(i);
}

void BM_HaveRanking(benchmark::State& state)
{
    const QStringList units { "cup", "Tbs", "ml", "gram", "lb", "ea", "clove", " " };
    QVector<MenuItemFile::PlanningContent> items;
    const int itemCount = int(state.range(0));
    items.reserve(itemCount);
    for (int item = 0; item < itemCount; ++item) {
        MenuItemFile::PlanningContent content { QStringLiteral("4"), {} };
        for (int line = 0; line < LinesPerItem; ++line) {
            const int i = (item * 37 + line * 53) % Vocabulary;
            content.ingredients.append({ ingredient(i), QString::number(1 + (item + line) % 9),
                units.at((item + line) % units.size()) });
        }
        items.append(content);
    }
    QVector<HaveList::Entry> have;
    for (int i = 0; i < 60; ++i) {
        const int n = i * 5;
        have.append(i % 3 == 0
                ? HaveList::Entry { ingredient(n), QString(), QString() }
                : HaveList::Entry { ingredient(n), QString::number(i % 10), units.at(i % units.size()) });
    }
    QSet<QString> staples;
    for (int i = 0; i < 20; ++i)
        staples.insert(ingredient(i * 11 + 1).toLower());

    for (auto _ : state) {
        const HaveRanking ranking(have, staples);
        QVector<HaveRanking::Assessment> assessments;
        assessments.reserve(items.size());
        for (const MenuItemFile::PlanningContent& item : std::as_const(items))
            assessments.append(ranking.assess(item));
        benchmark::DoNotOptimize(HaveRanking::rank(assessments));
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}

} // namespace

BENCHMARK(BM_HaveRanking)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writes the data folder that startup_probe measures: a catalogue of category rows, each with
// its menu items, the item files and 1000 user ingredients. By default 100 categories of 9 items
// (1000 rows); `make_startup_data FOLDER 1000 10` makes 1000 categories of 10 items (11,000 rows).
// With --plans at the end, a year of meals on the calendar as well (YearOfMeals.h), which start-up
// must not read.
#include "YearOfMeals.h"
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool withPlans = argc > 2 && std::strcmp(argv[argc - 1], "--plans") == 0;
    if (withPlans)
        --argc;
    int categories = 100;
    int itemsPerCategory = 9;
    if (argc == 4) {
        categories = QByteArray(argv[2]).toInt();
        itemsPerCategory = QByteArray(argv[3]).toInt();
    }
    if ((argc != 2 && argc != 4) || categories <= 0 || itemsPerCategory < 0) {
        std::fprintf(stderr, "usage: make_startup_data FOLDER [CATEGORIES ITEMS_PER_CATEGORY] [--plans]\n");
        return 2;
    }
    DataFolder::setPath(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!DataFolder::ensureExists())
        return 1;

    static const char* const units[] = { "cup", "lb", "oz", "tsp", "Tbs", "ea" };
    QStringList catalogue { QStringLiteral("Meal Choices") };
    int item = 0;
    for (int category = 0; category < categories; ++category) {
        catalogue << QStringLiteral("* Category %1").arg(category);
        for (int i = 0; i < itemsPerCategory; ++i, ++item) {
            MenuItemRecord record;
            record.name = QStringLiteral("Menu Item %1").arg(item);
            record.feeds = QString::number(2 + item % 6);
            for (int row = 0; row < 12; ++row)
                record.ingredients.append({ QStringLiteral("Ingredient %1").arg((item * 7 + row) % 500),
                    QString::number(1 + row % 4), QLatin1String(units[row % 6]) });
            if (!MenuItemFile::write(MenuItemFile::filePath(record.name), record).ok)
                return 1;
            catalogue << record.name;
        }
    }
    if (!AtomicSave::writeLines(DataFolder::filePath(QStringLiteral("vorello-MealChoices.plist")), catalogue)
             .ok)
        return 1;

    QStringList ingredients { QStringLiteral("My Ingredients") };
    for (int i = 0; i < 1000; ++i)
        ingredients << QStringLiteral("My Ingredient %1").arg(i, 4, 10, QLatin1Char('0'));
    if (!AtomicSave::writeLines(
            DataFolder::filePath(QStringLiteral("vorello-MyIngredients.plist")), ingredients)
             .ok)
        return 1;
    if (withPlans && !writeYearOfMeals(qMax(item, 1)))
        return 1;
    return 0;
}

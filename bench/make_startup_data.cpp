// Writes the data folder that startup_probe measures: a catalogue of 100 category rows and
// 900 menu items, the 900 item files and 1000 user ingredients.
#include "storage/AtomicSave.h"
#include "storage/DataFolder.h"
#include "storage/MenuItemFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_startup_data FOLDER\n");
        return 2;
    }
    DataFolder::setPath(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!DataFolder::ensureExists())
        return 1;

    static const char* const units[] = { "cup", "lb", "oz", "tsp", "Tbs", "ea" };
    QStringList catalogue { QStringLiteral("Meal Choices") };
    int item = 0;
    for (int category = 0; category < 100; ++category) {
        catalogue << QStringLiteral("* Category %1").arg(category);
        for (int i = 0; i < 9; ++i, ++item) {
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
    return 0;
}

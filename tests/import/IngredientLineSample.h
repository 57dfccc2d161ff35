#pragma once

#include "TestConfig.h"
#include "import/IngredientLineParser.h"

#include <QFile>
#include <QStringList>

// A fixture of ingredient lines, each with the portion, unit and name a careful cook would type
// (TAB-separated; lines starting with "#" are comments), split by the parser and counted.
struct IngredientLineSample
{
    int total = 0;
    int right = 0;
    QStringList misses; // each as "line -> portion|unit|name"
    QStringList missedLines; // the lines alone
    bool wellFormed = true; // every line has its four fields

    static IngredientLineSample read(const QString& fileName)
    {
        IngredientLineSample sample;
        QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES "/") + fileName);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture %s missing", qPrintable(fileName));
        const QStringList lines
            = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() != 4) {
                sample.wellFormed = false;
                continue;
            }
            ++sample.total;
            const ImportedRecipe::Ingredient ingredient
                = IngredientLineParser::parse(fields.at(0)).ingredient;
            const bool portionRight = fields.at(1).isEmpty() ? ingredient.portion.isEmpty()
                                                             : !ingredient.portion.isEmpty()
                    && qAbs(ingredient.portion.toDouble() - fields.at(1).toDouble()) < 0.006;
            if (portionRight && ingredient.unit == fields.at(2) && ingredient.name == fields.at(3)) {
                ++sample.right;
            } else {
                sample.missedLines << fields.at(0);
                sample.misses << QStringLiteral("%1 -> %2|%3|%4")
                                     .arg(fields.at(0), ingredient.portion, ingredient.unit, ingredient.name);
            }
        }
        return sample;
    }

    double share() const { return total == 0 ? 0 : 100.0 * right / total; }
};

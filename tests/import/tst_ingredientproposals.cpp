// The proposals of the import's ingredient matcher measured on names as recipes write them,
// labelled by hand: a wrong proposal costs the cook more than none.
#include "TestConfig.h"
#include "editor/BuiltInIngredients.h"
#include "import/IngredientMatcher.h"

#include <QtTest>

class TestIngredientProposals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proposalsAreRightOrAbsent();
};

void TestIngredientProposals::proposalsAreRightOrAbsent()
{
    QFile file(QStringLiteral(VORELLO_IMPORT_FIXTURES "/ingredient-names.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const IngredientMatcher matcher(BuiltInIngredients::list(), {});
    int names = 0;
    int proposals = 0;
    int right = 0;
    for (const QString& line :
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 2);
        const QStringList acceptable = fields.at(1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        ++names;
        const IngredientMatcher::Match match = matcher.match(fields.at(0));
        if (match.kind == IngredientMatcher::Kind::None)
            continue;
        ++proposals;
        if (acceptable.contains(match.name))
            ++right;
        else
            qDebug("wrong: %s -> %s", qPrintable(fields.at(0)), qPrintable(match.name));
    }
    QVERIFY(names >= 300);
    const double precision = proposals == 0 ? 100.0 : 100.0 * right / proposals;
    qInfo("proposals: %d of %d names get one, %d right (%.1f%%)", proposals, names, right, precision);
    QVERIFY2(precision >= 95.0, qPrintable(QStringLiteral("only %1% of proposals right").arg(precision)));
    // The figures reached: 445 of 659 names get a proposal, all but one right ("rum" is taken for
    // the flavoring). Fewer proposals, or more wrong ones, is ground lost.
    QVERIFY2(proposals - right <= 1, qPrintable(QStringLiteral("%1 proposals wrong").arg(proposals - right)));
    QVERIFY2(proposals >= 445, qPrintable(QStringLiteral("only %1 names get a proposal").arg(proposals)));
}

QTEST_GUILESS_MAIN(TestIngredientProposals)
#include "tst_ingredientproposals.moc"

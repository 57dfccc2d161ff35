/*
 * Runs a table of cases through FontSubstitution::face, which picks the face printed for a named
 * one from a given list of installed faces. The cases cover missing faces mapped to installed
 * substitutes, letter case, installed faces kept as named, and falling through to a later
 * substitute. They also cover names for which nothing fits, which come back unchanged.
 */
#include "platform/FontSubstitution.h"

#include <QtTest>

// The face printed for a face a layout names, over a given set of installed faces.
class TestFontSubstitution : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void face_data();
    void face();
};

void TestFontSubstitution::face_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("printed");

    // One shared list of installed faces serves most rows.
    const QStringList debian { "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Sans",
        "Liberation Mono", "Liberation Serif" };
    QTest::newRow("Geneva missing") << "Geneva" << debian << "Liberation Sans";
    QTest::newRow("Arial missing") << "Arial" << debian << "Liberation Sans";
    QTest::newRow("Courier missing") << "Courier" << debian << "Liberation Mono";
    QTest::newRow("Times missing") << "Times" << debian << "Liberation Serif";
    // An all-capitals name must map the same way as its usual spelling.
    QTest::newRow("letter case of the name") << "GENEVA" << debian << "Liberation Sans";
    QTest::newRow("installed face kept") << "DejaVu Sans" << debian << "DejaVu Sans";
    // The installed face is written in lower case but the result keeps the spelling of the name
    // asked for.
    QTest::newRow("installed Geneva kept") << "Geneva" << (debian + QStringList { "geneva" }) << "Geneva";
    // When the first substitute is not installed, a later one in the list is taken.
    QTest::newRow("next substitute") << "Geneva" << QStringList { "DejaVu Sans", "Nimbus Sans" }
                                     << "Nimbus Sans";
    // DejaVu Sans is wider than Geneva: never picked, only its condensed cut.
    QTest::newRow("only DejaVu") << "Geneva" << QStringList { "DejaVu Sans", "DejaVu Sans Condensed" }
                                 << "DejaVu Sans Condensed";
    // When no substitute of the kind is installed, the named face is returned unchanged, as it is
    // for a name with no substitutes at all.
    QTest::newRow("nothing of the kind") << "Courier" << QStringList { "DejaVu Sans" } << "Courier";
    QTest::newRow("unknown face") << "Zapfino" << debian << "Zapfino";
}

void TestFontSubstitution::face()
{
    QFETCH(QString, named);
    QFETCH(QStringList, installed);
    QFETCH(QString, printed);
    QCOMPARE(FontSubstitution::face(named, installed), printed);
}

QTEST_APPLESS_MAIN(TestFontSubstitution)
#include "tst_fontsubstitution.moc"

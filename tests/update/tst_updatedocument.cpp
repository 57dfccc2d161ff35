/*
 * Tests, without a network, how UpdateDocument reads a tag's value from the update text, how
 * isCurrent compares an offered version with a running AppVersion, and how isFreeUpgrade reads the
 * Free value. A last test ties AppVersion::running to the project version the build was made with
 * and checks that the update address parses as a URL.
 */
#include "TestConfig.h"
#include "update/AppVersion.h"
#include "update/ProductInfo.h"
#include "update/UpdateDocument.h"

#include <QtTest>

// Reading the update document and comparing versions, without a network.
class TestUpdateDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tagValue_data();
    void tagValue();
    void versionCompare_data();
    void versionCompare();
    void freeUpgrade_data();
    void freeUpgrade();
    void builtVersionIsTheProjectVersion();
};

void TestUpdateDocument::tagValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hasValue");
    QTest::newRow("plain") << "<CurrentVersion>2.1.0</CurrentVersion>"
                           << "2.1.0" << true;
    QTest::newRow("blanks and line breaks kept") << "<CurrentVersion>\n 2.1 \n</CurrentVersion>"
                                                 << "\n 2.1 \n"
                                                 << true;
    // The first start tag is found, then the first end tag after it, so a stray end tag before it
    // is passed over and later pairs are ignored.
    QTest::newRow("first start, next end after it") << "</CurrentVersion><CurrentVersion>a</CurrentVersion>"
                                                       "<CurrentVersion>b</CurrentVersion>"
                                                    << "a" << true;
    // No XML decoding happens: markup and entities come back as written.
    QTest::newRow("markup inside is raw text") << "<CurrentVersion><b>3</b> &amp;</CurrentVersion>"
                                               << "<b>3</b> &amp;" << true;
    QTest::newRow("letter case of the tag ignored") << "<currentversion>4</CURRENTVERSION>"
                                                    << "4" << true;
    // A value of blanks only names no version either.
    QTest::newRow("empty value") << "<CurrentVersion></CurrentVersion>"
                                 << "" << false;
    // returnValue still gives the blanks, but hasValue is false.
    QTest::newRow("blank value") << "<CurrentVersion> \n\t</CurrentVersion>"
                                 << " \n\t" << false;
    QTest::newRow("tag missing") << "<Version>2</Version>"
                                 << "" << false;
    // Without an end marker after the start, returnValue gives an empty string.
    QTest::newRow("end marker missing") << "<CurrentVersion>2.1.0"
                                        << "" << false;
    QTest::newRow("end marker only before") << "</CurrentVersion>x<CurrentVersion>2"
                                            << "" << false;
    // The start tag must match exactly, so an attribute means no match.
    QTest::newRow("attribute is another tag") << "<CurrentVersion id=\"1\">2</CurrentVersion>"
                                              << "" << false;
    QTest::newRow("empty text") << ""
                                << "" << false;
}

void TestUpdateDocument::tagValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, hasValue);
    QCOMPARE(UpdateDocument::returnValue(text, "CurrentVersion"), value);
    QCOMPARE(UpdateDocument::hasValue(text, "CurrentVersion"), hasValue);
}

void TestUpdateDocument::versionCompare_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("current");
    // Against 2.1.0.
    QTest::newRow("same") << "2.1.0" << true;
    QTest::newRow("bug number missing") << "2.1" << true;
    QTest::newRow("fourth field ignored") << "2.1.0.7" << true;
    // Blanks are trimmed and leading zeros ignored per field, and text after a number is dropped,
    // as the rows below show.
    QTest::newRow("blanks around numbers") << "\n  2. 1 .0\n" << true;
    QTest::newRow("leading zeros") << "02.01.00" << true;
    QTest::newRow("older") << "2.0.9" << false;
    QTest::newRow("newer bug") << "2.1.1" << false;
    QTest::newRow("newer major") << "3" << false;
    QTest::newRow("empty reads as 0.0.0") << "" << false;
    QTest::newRow("text after a number ignored") << "2.1.0beta" << true;
    // A first field beyond any integer range still does not compare as 2.
    QTest::newRow("huge number") << "99999999999999999999.1.0" << false;
    QTest::newRow("negative") << "-2.1.0" << false;
}

void TestUpdateDocument::versionCompare()
{
    QFETCH(QString, offered);
    QFETCH(bool, current);
    const AppVersion running { 2, 1, 0, "2.1.0", "2.1.0" };
    QCOMPARE(UpdateDocument::isCurrent(offered, running), current);
    // An empty version reads as 0.0.0, so it is current only against a running 0.0.0.
    QVERIFY(UpdateDocument::isCurrent("", AppVersion { 0, 0, 0, "0", "0" }));
}

void TestUpdateDocument::freeUpgrade_data()
{
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("isFree");
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("empty") << "" << false;
    // Free is compared without trimming and without regard to letter case.
    QTest::newRow("blank around is not trimmed") << " Yes" << false;
}

void TestUpdateDocument::freeUpgrade()
{
    QFETCH(QString, free);
    QFETCH(bool, isFree);
    QCOMPARE(UpdateDocument::isFreeUpgrade(free), isFree);
}

void TestUpdateDocument::builtVersionIsTheProjectVersion()
{
    const AppVersion version = AppVersion::running();
    const QString numbers
        = QString("%1.%2.%3").arg(version.majorVersion).arg(version.minorVersion).arg(version.bugVersion);
    // Catches a running version that no longer matches the project version the build was made
    // with.
    QCOMPARE(numbers, QString(VORELLO_PROJECT_VERSION));
    QCOMPARE(version.shortVersion, numbers);
    QVERIFY(version.longVersion.startsWith(numbers));
    QVERIFY(UpdateDocument::isCurrent(version.shortVersion, version));
    QVERIFY(QUrl(QString::fromUtf8(ProductInfo::updateAddress)).isValid());
}

QTEST_MAIN(TestUpdateDocument)
#include "tst_updatedocument.moc"

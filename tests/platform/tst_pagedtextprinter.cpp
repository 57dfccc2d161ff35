/*
 * Prints text through PagedTextPrinter onto a RecordingPageSurface, which records the page count
 * and every text drawn with its page, position and font. Texts at y 720 are footers, two per page:
 * the page number, then the fixed stamp string passed to print. Every other text is a body line.
 * The tests check the page count and footers for several lengths, wrapping at blanks without
 * losing characters, kept empty lines and line breaks, and the fonts set by the layout's
 * callbacks.
 */
#include "RecordingPageSurface.h"
#include "platform/PagedTextPrinter.h"

#include <QtTest>

using Text = RecordingPageSurface::Text;

// Line height 12 and 6 points a character: a block of 492 by 672 holds 56 lines of 82
// characters.
class TestPagedTextPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footers_data();
    void footers();
    void wrapsAtBlanksAndKeepsEveryCharacter();
    void emptyLinesAndLineBreaksAreKept();
    void fontsOfBodyAndFooter();

private:
    // A fixed stamp string is passed so the footers can be compared exactly.
    static std::shared_ptr<RecordingPageSurface::Record> print(
        const QString& text, const PagedTextLayout& layout = PagedTextLayout());
    static QList<Text> body(const QList<Text>& texts);
};

std::shared_ptr<RecordingPageSurface::Record> TestPagedTextPrinter::print(
    const QString& text, const PagedTextLayout& layout)
{
    auto record = std::make_shared<RecordingPageSurface::Record>();
    RecordingPageSurface page(record, 12);
    PagedTextPrinter::print(page, text, layout, QStringLiteral("10:42, 13/12/2026"));
    return record;
}

// Everything drawn above the footer line at y 720 counts as body.
QList<Text> TestPagedTextPrinter::body(const QList<Text>& texts)
{
    QList<Text> lines;
    for (const Text& text : texts)
        if (text.y < 720)
            lines.append(text);
    return lines;
}

void TestPagedTextPrinter::footers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");
    // Even empty text prints one page with its footer.
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("one line") << QString("Picnic on Sunday") << 1;
    // Fifty-five "x\n" and a last "x" make 56 lines, exactly one page; the next row adds one line
    // and needs a second page.
    QTest::newRow("a full page") << QString("x\n").repeated(55) + "x" << 1;
    QTest::newRow("one line more") << QString("x\n").repeated(56) + "x" << 2;
    // The trailing newline adds an empty last line, so 151 lines fill 56, 56 and 39 on three
    // pages.
    QTest::newRow("three pages") << QString("line\n").repeated(150) << 3;
}

void TestPagedTextPrinter::footers()
{
    QFETCH(QString, text);
    QFETCH(int, pages);
    const auto record = print(text);
    QCOMPARE(record->pages, pages);
    QList<Text> footers;
    for (const Text& t : record->texts)
        if (t.y == 720)
            footers.append(t);
    // Footers come in page order, number first and stamp second, which the indices 2 * (page - 1)
    // and the next one rely on.
    QCOMPARE(footers.size(), 2 * pages);
    for (int page = 1; page <= pages; ++page) {
        const Text& number = footers.at(2 * (page - 1));
        const Text& stamp = footers.at(2 * (page - 1) + 1);
        QCOMPARE(number.text, QString("page %1").arg(page));
        QCOMPARE(number.x, 40.0);
        QCOMPARE(number.page, page);
        QCOMPARE(stamp.text, QString("10:42, 13/12/2026"));
        QCOMPARE(stamp.x, 100.0);
        QCOMPARE(stamp.page, page);
    }
    for (const Text& line : body(record->texts)) {
        QCOMPARE(line.x, 36.0);
        // Body lines lie below the top of 20 and within the 672-point block.
        QVERIFY(line.y > 20 && line.y <= 20 + 672);
    }
}

void TestPagedTextPrinter::wrapsAtBlanksAndKeepsEveryCharacter()
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QString("word%1 ").arg(i);
    // Two hundred 'y's with no blank are cut into pieces of 82, 82 and 36.
    text += QString("y").repeated(200); // wider than the block: cut where it no longer fits
    const QList<Text> lines = body(print(text)->texts);
    QString joined;
    for (const Text& line : lines) {
        QVERIFY2(line.text.size() <= 82, qPrintable(line.text));
        QVERIFY(!line.text.startsWith(' '));
        joined += line.text;
        // Blanks where a line wrapped are dropped, so one is put back after each line except the
        // 'y' pieces, which were cut inside a word.
        if (!line.text.startsWith('y'))
            joined += ' ';
    }
    QCOMPARE(joined, text);
    // Adding word13 and its blank would bring the line to 87 characters, past 82, and the trailing
    // blank is not printed.
    QVERIFY(lines.first().text.endsWith(" word12")); // 60 + 3 * 7 characters of 82

    // A blank right after a full line goes with that line.
    const QList<Text> exact = body(print(QString("x").repeated(82) + " next")->texts);
    QCOMPARE(exact.size(), 2);
    QCOMPARE(exact.at(1).text, QString("next"));
}

void TestPagedTextPrinter::emptyLinesAndLineBreaksAreKept()
{
    // A tab becomes four spaces and "\r\n" counts as one break. The trailing "\n" gives a last
    // empty line, five lines in all.
    const QList<Text> lines = body(print("first\n\n\tthird\r\nfourth\n")->texts);
    QStringList texts;
    for (const Text& line : lines)
        texts.append(line.text);
    QCOMPARE(texts, QStringList({ "first", "", "    third", "fourth", "" }));
    // The empty line still moves down by the full line height.
    QCOMPARE(lines.at(1).y - lines.at(0).y, 12.0);
}

void TestPagedTextPrinter::fontsOfBodyAndFooter()
{
    PagedTextLayout layout;
    layout.top = 36;
    // The callbacks set the font on the surface before each kind of text, and the record keeps the
    // family, boldness and size of each text drawn.
    layout.bodyFont = [](PageSurface& page) {
        page.setFont("Courier", 10);
        page.setBold(true);
    };
    layout.footerFont = [](PageSurface& page) {
        page.setFont("Arial", 10);
        page.setBold(false);
    };
    // Sixty lines plus the empty last one make 61, one more than a page holds, hence two pages.
    const auto record = print(QString("line\n").repeated(60), layout);
    QCOMPARE(record->pages, 2);
    for (const Text& text : record->texts) {
        const bool footer = text.y == 720;
        QCOMPARE(text.family, QString(footer ? "Arial" : "Courier"));
        QCOMPARE(text.bold, !footer);
        QCOMPARE(text.pointSize, 10.0);
        if (!footer)
            QVERIFY(text.y > 36);
    }
}

QTEST_GUILESS_MAIN(TestPagedTextPrinter)
#include "tst_pagedtextprinter.moc"

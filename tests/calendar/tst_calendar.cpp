/*
 * Exercises the calendar window offscreen through the app fixture and its fake clock, message
 * boxes and printer. `setToday` moves the fake clock before `open()` shows the window. The month
 * grid is read back through the visible captions of its 37 day cells, and `Module1::whichDate` and
 * `Module1::d` expose the shown month and the chosen day. The notes file is checked byte by byte
 * after `closeAndReopen`, which waits for the old window's deferred deletion so that the next
 * window reads the file again. Printing is checked through the texts and positions recorded by the
 * fake printer, or through a real PDF.
 */
#include "AppFixture.h"
#include "app/App.h"
#include "calendar/Calendar.h"
#include "calendar/NotesTextArea.h"
#include "catalogue/MenuChoices.h"
#include "help/AboutBox.h"
#include "help/Help.h"
#include "platform/Platform.h"
#include "platform/PrintStamp.h"
#include "platform/QtPrintService.h"
#include "shell/Module1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// The calendar window, driven offscreen: the grid, the navigation, the notes and their printing.
class TestCalendar : public QObject, protected AppFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowAsDescribed();
    void gridForMonth_data();
    void gridForMonth();
    void navigationAcrossYearEnds();
    void nothingBeyondTheRangeEnds();
    void minusReturnsToTheCurrentMonth();
    void dayClickThenMonthChangeAndChosenDate();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void unchangedNotesKeepTheirBytes();
    void notesKeepEveryCharacter_data();
    void notesKeepEveryCharacter();
    void byteOrderMarksReadBackAsSaved_data();
    void byteOrderMarksReadBackAsSaved();
    void longLineKeepsTheWindowUsable();
    void editingKeepsHeldCharactersAndLongLines();
    void unreadableNotesAreNotWrittenOver_data();
    void unreadableNotesAreNotWrittenOver();
    void oneCalendarWhileItsMessageIsOpen();
    void failedSaveIsReported();
    void helpAndAboutTakeInputOverTheCalendar();
    void quitSavesTheNotes_data();
    void quitSavesTheNotes();
    void printingEmptyNotesGivesOnePage();
    void printingThreePagesKeepsOneStamp();
    void cancelledPrintPrintsNothing();
    void pageSetUpChangesTheBlock();
    void printsToPdf();

private:
    Calendar* open();
    void closeAndReopen(Calendar*& calendar);
    QStringList visibleCaptions(Calendar* calendar) const;
    void click(Calendar* calendar, const char* buttonName);
    void setToday(const QDate& date);
    // Resolves the notes file inside the test environment's data folder, where each test below
    // writes or inspects it.
    QString notesFile() const { return m_env->filePath("VorelloPrep/VorelloCalData.txt"); }
};

void TestCalendar::init()
{
    setUpApp();
}

void TestCalendar::cleanup()
{
    tearDownApp();
}

Calendar* TestCalendar::open()
{
    return m_app->windows().showWindow<Calendar>();
}

// Takes the pointer by reference so the caller continues with the new window. The QPointer proves
// the old window was really deleted, so the reopened one cannot show text it held in memory.
void TestCalendar::closeAndReopen(Calendar*& calendar)
{
    QPointer<Calendar> closing = calendar;
    QVERIFY(calendar->close());
    // Closing only schedules the deletion; delivering the posted DeferredDelete events carries it
    // out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closing);
    calendar = open();
}

void TestCalendar::setToday(const QDate& date)
{
    // The time of day is fixed, so only the date matters to the calendar; the print stamp tests
    // read the same clock value back.
    m_env->clock().current = QDateTime(date, QTime(9, 30));
}

QStringList TestCalendar::visibleCaptions(Calendar* calendar) const
{
    QStringList captions;
    // 37 cells are enough for the longest month: a 31-day month starting on Saturday (offset 6)
    // ends in cell 6 + 31 - 1 = 36.
    for (int index = 0; index < 37; ++index) {
        QToolButton* cell = calendar->BevelButton1(index);
        // A hidden cell reads as an empty string, so the list has the same shape as the `expected`
        // lists built in the tests.
        captions << (cell->isVisibleTo(calendar) ? cell->text() : QString());
    }
    return captions;
}

void TestCalendar::click(Calendar* calendar, const char* buttonName)
{
    auto* button = calendar->findChild<QPushButton*>(buttonName);
    // Fails with the button's name instead of crashing on a null pointer when the name is wrong.
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestCalendar::windowAsDescribed()
{
    Calendar* calendar = open();
    QCOMPARE(calendar->windowTitle(), QString("Calendar Planning"));
    QCOMPARE(calendar->size(), QSize(400, 550));
    // Application-modal: the rest of the application waits while the calendar is open, which the
    // help and About test relies on.
    QCOMPARE(calendar->windowModality(), Qt::ApplicationModal);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->menuBar()->objectName(), QString("MenuBar2"));
    QVERIFY(calendar->menuBar()->findChild<QAction*>("FilePageSetup"));
    QVERIFY(!calendar->menuBar()->findChild<QAction*>("FilePrintHelp"));

    QCOMPARE(calendar->PopupMonth()->count(), 12);
    QCOMPARE(calendar->PopupMonth()->itemText(0), QString("January"));
    QCOMPARE(calendar->PopupMonth()->itemText(11), QString("December"));
    // One entry per year from 1904 to 2039 inclusive, which is 2039 - 1904 + 1 = 136.
    QCOMPARE(calendar->PopupYear()->count(), 136);
    QCOMPARE(calendar->PopupYear()->itemText(0), QString("1904"));
    QCOMPARE(calendar->PopupYear()->itemText(135), QString("2039"));

    const QString letters = "SMTWTFS";
    for (int column = 0; column < 7; ++column) {
        QLabel* label = calendar->findChild<QLabel*>(QString("StaticText1(%1)").arg(column));
        QVERIFY(label);
        QCOMPARE(label->text(), QString(letters.at(column)));
        // Sunday and Saturday (columns 0 and 6) use one colour; the five weekdays use another.
        const QColor expected
            = column == 0 || column == 6 ? QColor(0xFF, 0x00, 0x02) : QColor(0x47, 0x50, 0xFF);
        QCOMPARE(label->palette().color(QPalette::WindowText), expected);
        QCOMPARE(label->font().pointSize(), 10);
    }
    // Each entry holds an object name and its caption separated by '='; `section` splits them
    // below.
    const QStringList captions { "PushButton2=<", "PushButton3=-", "PushButton1=>",
        "PrintNotes=Print Notes" };
    for (const QString& entry : captions) {
        auto* button = calendar->findChild<QPushButton*>(entry.section('=', 0, 0));
        QVERIFY(button);
        QCOMPARE(button->text(), entry.section('=', 1));
        QVERIFY(button->toolTip().isEmpty());
    }
    // From top to bottom: pop-ups, weekday header, grid, buttons, notes.
    auto* notes = calendar->findChild<QPlainTextEdit*>("EditField1");
    QVERIFY(notes);
    QVERIFY(calendar->PopupMonth()->y() < calendar->StaticText1(0)->y());
    // Cell 7 is on the grid's second row and cell 28 on its fifth, so these checks put the grid
    // between the header and the buttons.
    QVERIFY(calendar->StaticText1(0)->y() < calendar->BevelButton1(7)->y());
    QVERIFY(calendar->BevelButton1(7)->y() < calendar->BevelButton1(28)->y());
    QVERIFY(calendar->BevelButton1(28)->y() < calendar->findChild<QPushButton*>("PrintNotes")->y());
    QVERIFY(calendar->findChild<QPushButton*>("PrintNotes")->y() < notes->y());
    // No horizontal scroll bar, and Tab is typed into the notes rather than moving focus.
    QCOMPARE(notes->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!notes->tabChangesFocus());
    QVERIFY(notes->toPlainText().isEmpty());

    // Every control has a name for assistive technology; a day cell its day number.
    const QList<QWidget*> controls = calendar->centralWidget()->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // Unnamed widgets and those whose names start with "qt_" are skipped.
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue; // the parts that Qt builds into a control
        if (control->inherits("QAbstractButton") || control->inherits("QComboBox")
            || control->inherits("QAbstractScrollArea") || control->inherits("QLabel"))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    // Cell 7 is always a visible day in a 37-cell grid, whatever the month's offset.
    QCOMPARE(calendar->BevelButton1(7)->accessibleName(), calendar->BevelButton1(7)->text());
}

void TestCalendar::gridForMonth_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("length");
    // Each row gives the date the fake clock reports, the cell holding day 1 (0 for Sunday), and
    // the length of the month.
    QTest::newRow("May 2011, Sunday start") << QDate(2011, 5, 20) << 0 << 31;
    QTest::newRow("January 2011, Saturday start, all cells") << QDate(2011, 1, 9) << 6 << 31;
    QTest::newRow("February 2015") << QDate(2015, 2, 28) << 0 << 28;
    QTest::newRow("February 2000") << QDate(2000, 2, 1) << 2 << 29;
    QTest::newRow("February 2024") << QDate(2024, 2, 10) << 4 << 29;
    QTest::newRow("January 1904") << QDate(1904, 1, 31) << 5 << 31;
    QTest::newRow("December 2039") << QDate(2039, 12, 31) << 4 << 31;
    // The last two rows fall outside the pop-up's years and expect the nearest end month of the
    // range.
    QTest::newRow("after the range: December 2039") << QDate(2050, 6, 1) << 4 << 31;
    QTest::newRow("before the range: January 1904") << QDate(1850, 6, 1) << 5 << 31;
}

void TestCalendar::gridForMonth()
{
    QFETCH(QDate, today);
    QFETCH(int, firstCell);
    QFETCH(int, length);
    setToday(today);
    Calendar* calendar = open();
    // Starts with 37 empty strings, then places day d in cell firstCell + d - 1. For example,
    // January 2011 starts on a Saturday: day 1 goes in cell 6 and day 31 in cell 36.
    QStringList expected(37);
    for (int day = 1; day <= length; ++day)
        expected[firstCell + day - 1] = QString::number(day);
    QCOMPARE(visibleCaptions(calendar), expected);
    // Clamps to the range ends. For example, 2050-06-01 becomes 2039-12-31 (December 2039) and
    // 1850-06-01 becomes 1904-01-01.
    const QDate shown = qBound(QDate(1904, 1, 1), today, QDate(2039, 12, 31));
    QCOMPARE(calendar->PopupMonth()->currentIndex(), shown.month() - 1);
    QCOMPARE(calendar->PopupYear()->currentText(), QString::number(shown.year()));
    // Showing a month sets the shared date to its first day.
    QCOMPARE(Module1::whichDate, QDate(shown.year(), shown.month(), 1));
}

void TestCalendar::navigationAcrossYearEnds()
{
    setToday(QDate(2010, 12, 24));
    Calendar* calendar = open();
    // PushButton1 (">") moves one month forward; from December 2010 it crosses into January 2011,
    // whose day 1 is in cell 6.
    click(calendar, "PushButton1");
    QCOMPARE(calendar->PopupMonth()->currentText(), QString("January"));
    QCOMPARE(calendar->PopupYear()->currentText(), QString("2011"));
    QCOMPARE(Module1::whichDate, QDate(2011, 1, 1));
    QCOMPARE(visibleCaptions(calendar).at(6), QString("1"));
    QCOMPARE(visibleCaptions(calendar).at(36), QString("31"));

    // PushButton2 ("<") moves back; December 2010 starts on a Wednesday, so day 1 lands in cell 3.
    click(calendar, "PushButton2");
    QCOMPARE(calendar->PopupMonth()->currentText(), QString("December"));
    QCOMPARE(calendar->PopupYear()->currentText(), QString("2010"));
    QCOMPARE(Module1::whichDate, QDate(2010, 12, 1));
    QCOMPARE(visibleCaptions(calendar).at(3), QString("1"));

    click(calendar, "PushButton2");
    QCOMPARE(Module1::whichDate, QDate(2010, 11, 1));
}

void TestCalendar::nothingBeyondTheRangeEnds()
{
    setToday(QDate(2039, 12, 5));
    Calendar* calendar = open();
    const QStringList december = visibleCaptions(calendar);
    // At December 2039, ">" changes neither the date, the year shown nor the grid.
    click(calendar, "PushButton1");
    QCOMPARE(Module1::whichDate, QDate(2039, 12, 1));
    QCOMPARE(calendar->PopupYear()->currentText(), QString("2039"));
    QCOMPARE(visibleCaptions(calendar), december);

    // Moving the clock first lets "-" (PushButton3) jump to January 1904, the other end, where "<"
    // must then do nothing.
    setToday(QDate(1904, 1, 5));
    click(calendar, "PushButton3");
    const QStringList january = visibleCaptions(calendar);
    click(calendar, "PushButton2");
    QCOMPARE(Module1::whichDate, QDate(1904, 1, 1));
    QCOMPARE(calendar->PopupMonth()->currentText(), QString("January"));
    QCOMPARE(visibleCaptions(calendar), january);
}

void TestCalendar::minusReturnsToTheCurrentMonth()
{
    setToday(QDate(2026, 12, 12));
    Calendar* calendar = open();
    // Picking a year and a month from the pop-ups redraws at once and sets the shared date to
    // March 1999.
    calendar->PopupYear()->setCurrentIndex(calendar->PopupYear()->findText("1999"));
    calendar->PopupMonth()->setCurrentIndex(2);
    QCOMPARE(Module1::whichDate, QDate(1999, 3, 1));
    click(calendar, "PushButton3");
    QCOMPARE(Module1::whichDate, QDate(2026, 12, 1));
    QCOMPARE(calendar->PopupMonth()->currentText(), QString("December"));
    QCOMPARE(calendar->PopupYear()->currentText(), QString("2026"));
    // December 2026 starts on a Tuesday, so day 1 is in cell 2.
    QCOMPARE(visibleCaptions(calendar).at(2), QString("1"));
}

void TestCalendar::dayClickThenMonthChangeAndChosenDate()
{
    setToday(QDate(2011, 1, 3));
    Calendar* calendar = open();
    // When the window opens, the chosen date `Module1::d` is today itself, not the first of the
    // month.
    QCOMPARE(Module1::d, QDate(2011, 1, 3));
    QTest::mouseClick(calendar->BevelButton1(36), Qt::LeftButton); // day 31
    // Clicking a day sets the shared date to that day without redrawing the grid.
    QCOMPARE(Module1::whichDate, QDate(2011, 1, 31));
    QCOMPARE(visibleCaptions(calendar).at(36), QString("31")); // nothing redrawn

    calendar->PopupMonth()->setCurrentIndex(1);
    // Changing the month moves the shared date back to the first of the new month.
    QCOMPARE(Module1::whichDate, QDate(2011, 2, 1));
    QStringList february(37);
    for (int day = 1; day <= 28; ++day)
        february[1 + day] = QString::number(day); // 1 February 2011 is a Tuesday
    QCOMPARE(visibleCaptions(calendar), february);

    // Cell 15 is day 14 of February 2011 (2 + 14 - 1); closing the window makes that day the
    // chosen date.
    QTest::mouseClick(calendar->BevelButton1(15), Qt::LeftButton); // day 14
    QVERIFY(calendar->close());
    QCOMPARE(Module1::d, QDate(2011, 2, 14));
}

void TestCalendar::notesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // The rows show that a trailing line break, its absence and empty notes are all kept byte for
    // byte.
    QTest::newRow("trailing line break") << QString("Birthday on the 3rd\nOrder the cake\n");
    QTest::newRow("no trailing line break") << QString("Birthday on the 3rd\nOrder the cake");
    QTest::newRow("empty") << QString();
}

void TestCalendar::notesRoundTrip()
{
    QFETCH(QString, text);
    Calendar* calendar = open();
    // Opening the calendar alone creates the notes folder.
    QVERIFY(QDir(m_env->filePath("VorelloPrep")).exists());
    calendar->EditField1()->setPlainText(text);
    closeAndReopen(calendar);
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), text.toUtf8());
    QCOMPARE(calendar->EditField1()->toPlainText(), text);
    // A second round without edits must leave the file exactly as the first save wrote it.
    closeAndReopen(calendar);
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), text.toUtf8());
}

void TestCalendar::unchangedNotesKeepTheirBytes()
{
    QDir(m_env->dataPath()).mkdir("VorelloPrep");
    // The bytes are not valid UTF-8 and include a CR LF line break.
    const QByteArray latin1 = "Caf\xE9 at 8\r\nBring \xABwine\xBB";
    m_env->writeFile("VorelloPrep/VorelloCalData.txt", latin1);
    Calendar* calendar = open();
    // The notes are read as Latin-1, and the CR LF shows as a single line break.
    QCOMPARE(calendar->EditField1()->toPlainText(), QString::fromLatin1("Caf\xE9 at 8\nBring \xABwine\xBB"));
    closeAndReopen(calendar);
    // Closing without edits must not rewrite the file, so its encoding and line break survive.
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), latin1);

    calendar->EditField1()->appendPlainText("More");
    QVERIFY(calendar->close());
    // After an edit the whole text is written as UTF-8 with LF line breaks, and no message is
    // shown.
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"),
        QString::fromLatin1("Caf\xE9 at 8\nBring \xABwine\xBB\nMore").toUtf8());
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestCalendar::notesKeepEveryCharacter_data()
{
    // Characters that a plain text area turns into others (a space, a line break).
    QTest::addColumn<QString>("characters");
    QTest::newRow("no-break space") << QString(QChar(0x00A0));
    QTest::newRow("line separator") << QString(QChar(0x2028));
    QTest::newRow("paragraph separator") << QString(QChar(0x2029));
    QTest::newRow("U+FDD0") << QString(QChar(0xFDD0));
    QTest::newRow("U+FDD1") << QString(QChar(0xFDD1));
    QTest::newRow("side by side with look-alikes")
        << QString::fromUtf16(u"\uFDD0\uFFFD\u2029\u2028\uFDD1\u00A0 ");
}

void TestCalendar::notesKeepEveryCharacter()
{
    QFETCH(QString, characters);
    QDir(m_env->dataPath()).mkdir("VorelloPrep");
    // The characters sit in the middle of a line that is already in the file, so reading must keep
    // them too.
    const QString stored = "Lunch" + characters + "with Ann\n";
    m_env->writeFile("VorelloPrep/VorelloCalData.txt", stored.toUtf8());
    Calendar* calendar = open();

    // Typed at the end (an input method commits them), then pasted.
    QPlainTextEdit* notes = calendar->EditField1();
    notes->moveCursor(QTextCursor::End);
    // An input method commit string inserts the text without key translation, the way composed
    // text arrives.
    QInputMethodEvent typing;
    typing.setCommitString(characters + "!");
    QCoreApplication::sendEvent(notes, &typing);
    QGuiApplication::clipboard()->setText("Tea" + characters);
    notes->paste();
    // What the file must hold after the typed and pasted text, both appended at the end.
    const QString saved = stored + characters + "!Tea" + characters;
    closeAndReopen(calendar);
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), saved.toUtf8());

    // Read back as saved: another edit keeps them all.
    calendar->EditField1()->moveCursor(QTextCursor::End);
    // A further edit after rereading must keep every character that was read back.
    QTest::keyClick(calendar->EditField1(), '.');
    QVERIFY(calendar->close());
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), (saved + ".").toUtf8());
}

void TestCalendar::byteOrderMarksReadBackAsSaved_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    // Row one: a file with two marks, and nothing typed. Row two: an empty file, with a mark typed
    // at the start of the notes.
    QTest::newRow("a second mark in the file") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFPlans") << QString();
    QTest::newRow("typed at the start") << QByteArray() << QString(QChar(0xFEFF)) + "Plans";
}

void TestCalendar::byteOrderMarksReadBackAsSaved()
{
    // The mark at the very start of the file is not part of the notes; one after it is.
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    // Makes the folder first so the file can be written before the calendar opens.
    QDir(m_env->dataPath()).mkdir("VorelloPrep");
    m_env->writeFile("VorelloPrep/VorelloCalData.txt", file);
    Calendar* calendar = open();
    QInputMethodEvent typing;
    typing.setCommitString(typed);
    // In the first row the commit string is empty, so nothing is inserted.
    QCoreApplication::sendEvent(calendar->EditField1(), &typing);
    calendar->EditField1()->moveCursor(QTextCursor::End);
    QTest::keyClick(calendar->EditField1(), '!');
    const QString text = QString(QChar(0xFEFF)) + "Plans!";
    // Both rows must end up with the same notes: one mark followed by "Plans!".
    QCOMPARE(calendar->EditField1()->toPlainText(), text);
    closeAndReopen(calendar);
    // Both rows save two marks, so a mark at the start of the notes survives being read back.
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFPlans!"));
    QCOMPARE(calendar->EditField1()->toPlainText(), text);
}

void TestCalendar::longLineKeepsTheWindowUsable()
{
    // A 10 MB line without a single space: laid out whole, it would keep the window busy for
    // minutes.
    QDir(m_env->dataPath()).mkdir("VorelloPrep");
    // 10 MiB of one character, then a short second line.
    const QByteArray stored = QByteArray(10 * 1024 * 1024, 'x') + "\nDinner at 8";
    m_env->writeFile("VorelloPrep/VorelloCalData.txt", stored);
    setToday(QDate(2010, 12, 24));
    Calendar* calendar = open();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));
    calendar->grab(); // paints the notes

    // The window answers, and the line is kept exactly.
    click(calendar, "PushButton1");
    QCOMPARE(calendar->PopupMonth()->currentText(), QString("January"));
    calendar->EditField1()->moveCursor(QTextCursor::End);
    // The text is edited at both ends of the long line; the saved file must be the original with
    // those two characters added.
    QTest::keyClick(calendar->EditField1(), '!');
    calendar->EditField1()->moveCursor(QTextCursor::Start);
    QTest::keyClick(calendar->EditField1(), '>');
    calendar->grab();
    QVERIFY(calendar->close());
    QVERIFY(m_env->readFile("VorelloPrep/VorelloCalData.txt") == ">" + stored + "!");
}

void TestCalendar::editingKeepsHeldCharactersAndLongLines()
{
    Calendar* calendar = open();
    NotesTextArea* notes = calendar->EditField1();

    // Copied and pasted within the area, and undone.
    const QString held = QString::fromUtf16(u"a\u2029b\uFDD0");
    // `setNotes` and `notes()` work with the notes' own characters, whatever the area displays;
    // the check compares those.
    notes->setNotes(held);
    notes->selectAll();
    notes->copy();
    notes->moveCursor(QTextCursor::End);
    notes->paste();
    QCOMPARE(notes->notes(), held + held);
    notes->undo();
    QCOMPARE(notes->notes(), held);

    // U+FFFD typed right after the stand-in for U+FDD0 is itself.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xFFFD)));
    QCoreApplication::sendEvent(notes, &typed);
    QCOMPARE(notes->notes(), held + QChar(0xFFFD));

    // A line of two and a bit pieces: Return and Shift+Return inside the second piece start
    // new lines there; a selection across the cut between two pieces goes exactly.
    QString line;
    // Grows the line, with repeating digits 0 to 6, until it is longer than two pieces, so the
    // area splits it into three pieces.
    while (line.size() <= 2 * NotesTextArea::PieceLength)
        line += QString::number(line.size() % 7);
    notes->setNotes(line);
    QTextCursor cursor(notes->document());
    // The document counts one extra position at the cut between the first and second piece.
    // Document position PieceLength + 1 + 5000 is therefore notes index PieceLength + 5000.
    cursor.setPosition(NotesTextArea::PieceLength + 1 + 5000); // one position for the cut
    notes->setTextCursor(cursor);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Return, Qt::ShiftModifier);
    const int split = NotesTextArea::PieceLength + 5000;
    // Both Return and Shift+Return insert a plain line break at that notes index.
    QCOMPARE(notes->notes(), line.left(split) + "\n\n" + line.mid(split));

    notes->setNotes(line);
    // The selection runs from notes index PieceLength - 5, before the cut, to document position
    // PieceLength + 11, which is notes index PieceLength + 10. Delete must remove exactly those 15
    // characters and nothing for the cut.
    cursor.setPosition(NotesTextArea::PieceLength - 5);
    cursor.setPosition(NotesTextArea::PieceLength + 1 + 10, QTextCursor::KeepAnchor);
    notes->setTextCursor(cursor);
    QTest::keyClick(notes, Qt::Key_Delete);
    QCOMPARE(notes->notes(),
        line.left(NotesTextArea::PieceLength - 5) + line.mid(NotesTextArea::PieceLength + 10));
}

void TestCalendar::unreadableNotesAreNotWrittenOver_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    // The reason column is a word the message must contain for each kind of file.
    QTest::newRow("a folder") << false << "folder";
    QTest::newRow("a FIFO") << true << "pipe";
}

void TestCalendar::unreadableNotesAreNotWrittenOver()
{
    // Where the notes file should be: a folder, or a FIFO that no program writes into (opening
    // it for reading in the ordinary way would wait for ever). Neither may be replaced.
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    QVERIFY(QDir(m_env->dataPath()).mkpath("VorelloPrep"));
    // The encoded path is used by the POSIX calls below.
    const QByteArray path = QFile::encodeName(notesFile());
    if (fifo)
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(notesFile()));
    // Whatever were written into the FIFO would arrive here.
    const int reader = fifo ? ::open(path.constData(), O_RDONLY | O_NONBLOCK) : -1;

    Calendar* calendar = open();
    // Opening must show one message naming the file's native path and why it cannot be read, and
    // the window still opens.
    QTRY_COMPARE(m_env->messages().texts().size(), 1);
    const QString shown = m_env->messages().texts().at(0);
    QVERIFY2(
        shown.contains(QDir::toNativeSeparators(notesFile())) && shown.contains(reason), qPrintable(shown));
    QVERIFY(calendar->isVisible());
    calendar->EditField1()->setPlainText("New plans");
    QVERIFY(calendar->close());
    // Closing after an edit adds a second message saying the notes were not saved.
    QCOMPARE(m_env->messages().texts().size(), 2);
    QVERIFY(m_env->messages().texts().at(1).contains("not saved"));

    struct stat info = {};
    QCOMPARE(::stat(path.constData(), &info), 0);
    QVERIFY(fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
    if (reader >= 0) {
        char byte = 0;
        // Zero (end of file) or -1 (nothing available) both mean nothing was written into the
        // FIFO.
        QVERIFY(::read(reader, &byte, 1) <= 0);
        ::close(reader);
    }
}

namespace {

// Runs something once while the first message is open (the user's keys reach the program
// while a message box waits for its OK).
class MessageBoxesWithInterruption : public FakeMessageBoxes
{
public:
    // The action to run while the message is open. It is empty once it has run.
    std::function<void()> whileOpen;

    void message(const QString& text) override
    {
        FakeMessageBoxes::message(text);
        // `std::exchange` clears the action before running it, so it runs only once, even if it
        // leads to another message.
        if (const auto interruption = std::exchange(whileOpen, nullptr))
            interruption();
    }
};

// Counts every live top-level calendar, registered or not, so a second window would be caught.
QList<Calendar*> liveCalendars()
{
    QList<Calendar*> calendars;
    for (QWidget* window : TestEnvironment::liveTopLevelWindows()) {
        if (auto* calendar = qobject_cast<Calendar*>(window))
            calendars.append(calendar);
    }
    return calendars;
}

} // namespace

void TestCalendar::oneCalendarWhileItsMessageIsOpen()
{
    m_app->start();
    // A folder where the notes file should be, so opening the calendar shows a message.
    QVERIFY(QDir(m_env->dataPath()).mkpath("VorelloPrep/VorelloCalData.txt")); // unreadable
    auto boxes = std::make_unique<MessageBoxesWithInterruption>();
    MessageBoxesWithInterruption* messages = boxes.get();
    messages->whileOpen = [this] { m_app->windows().showWindow<Calendar>(); }; // what Alt+C does
    Platform::setMessageBoxes(std::move(boxes));

    open();
    QTRY_COMPARE(messages->messages().size(), 1);
    // The action is empty, so it really ran during the first message.
    QVERIFY(!messages->whileOpen); // Alt+C came while the message was open
    const QList<Calendar*> calendars = liveCalendars();
    QCOMPARE(calendars.size(), 1);
    // The single live calendar is also the one the window registry holds.
    QCOMPARE(m_app->windows().existing<Calendar>(), calendars.first());
    QVERIFY(calendars.first()->isVisible());

    // Quitting must leave no calendar alive.
    m_app->quit(); // closes every registered window
    QVERIFY(liveCalendars().isEmpty());
}

void TestCalendar::failedSaveIsReported()
{
    // A file where the notes folder should be: the folder cannot be made, the notes not written.
    m_env->writeFile("VorelloPrep", "in the way");
    Calendar* calendar = open();
    // Opening reports nothing; only the failed save on close does, naming the notes file.
    QVERIFY(m_env->messages().texts().isEmpty());
    calendar->EditField1()->setPlainText("Plans");
    QVERIFY(calendar->close());
    QCOMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().at(0).contains("VorelloCalData.txt"));
    // The file in the way is left as it was.
    QCOMPARE(m_env->readFile("VorelloPrep"), QByteArray("in the way"));
}

void TestCalendar::helpAndAboutTakeInputOverTheCalendar()
{
    m_app->start();
    Calendar* calendar = open();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));
    // Triggers a calendar menu item by its object name, and fails with that name if the item is
    // missing.
    const auto choose = [calendar](const char* itemName) {
        auto* item = calendar->menuBar()->findChild<QAction*>(itemName);
        QVERIFY2(item, itemName);
        item->trigger();
    };

    // "Show": the help window comes to the front and takes what the user types.
    choose("HelpShow");
    Help* help = m_app->windows().existing<Help>();
    QVERIFY(help && help->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    help->TextArea1()->setFocus();
    help->TextArea1()->moveCursor(QTextCursor::Start);
    // Keys go to the help window's native window, so they reach whatever has focus there, as real
    // typing would.
    for (const char key : { 'z', 'q' })
        QTest::keyClick(help->windowHandle(), key);
    QVERIFY(help->TextArea1()->toPlainText().startsWith("zq"));

    // "About...": its buttons take the user's click.
    choose("HelpAbout");
    auto* about = m_app->windows().existing<AboutBox>();
    QVERIFY(about && about->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), about);
    auto* web = about->findChild<QPushButton*>("PushButton2");
    QVERIFY(web);
    // The click goes to the About box's native window at the button's centre, so the box must
    // accept input despite the modal calendar; the fake desktop records one opened URL.
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, web->mapTo(about, web->rect().center()));
    QCOMPARE(m_env->desktop().openedUrls.size(), 1);

    // The rest of the application still waits for the calendar; both stay when it closes.
    QCOMPARE(QApplication::activeModalWidget(), calendar);
    QVERIFY(calendar->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(help->isVisible());
    QVERIFY(about->isVisible());
}

void TestCalendar::quitSavesTheNotes_data()
{
    QTest::addColumn<bool>("sessionEnd");
    QTest::newRow("Quit") << false;
    QTest::newRow("logging out") << true;
}

void TestCalendar::quitSavesTheNotes()
{
    QFETCH(bool, sessionEnd);
    m_app->start();
    Calendar* calendar = open();
    calendar->EditField1()->setPlainText("Saved on the way out\n");
    // Logging out saves through `saveBeforeSessionEnd` instead of quitting. Both paths must write
    // the notes and the catalogue file.
    if (sessionEnd)
        m_app->saveBeforeSessionEnd();
    else
        m_app->quit();
    QCOMPARE(m_env->readFile("VorelloPrep/VorelloCalData.txt"), QByteArray("Saved on the way out\n"));
    QVERIFY(m_env->exists("vorello-MealChoices.plist"));
}

void TestCalendar::printingEmptyNotesGivesOnePage()
{
    Calendar* calendar = open();
    click(calendar, "PrintNotes");
    auto job = m_env->printer().lastJob();
    QVERIFY(job);
    QVERIFY(job->finished);
    QCOMPARE(job->pages, 1);
    // The stamp is built from the fake clock's time, so the expected text is known exactly.
    const QString stamp = printStamp(m_env->clock().current);
    // Empty notes still print one page holding only the footer: the page label at x 40 and the
    // stamp at x 100, both at y 720.
    QCOMPARE(job->texts.size(), 2);
    QCOMPARE(job->texts.at(0).text, QString("page 1"));
    QCOMPARE(job->texts.at(0).x, 40.0);
    QCOMPARE(job->texts.at(0).y, 720.0);
    QCOMPARE(job->texts.at(1).text, stamp);
    QCOMPARE(job->texts.at(1).x, 100.0);
    QCOMPARE(job->texts.at(1).y, 720.0);
}

void TestCalendar::printingThreePagesKeepsOneStamp()
{
    Calendar* calendar = open();
    // 15-point lines: 44 fit into a 672-point block, so 100 lines need three pages.
    QStringList lines;
    for (int line = 1; line <= 100; ++line)
        lines << QString("Line %1").arg(line);
    calendar->EditField1()->setPlainText(lines.join('\n'));
    click(calendar, "PrintNotes");
    auto job = m_env->printer().lastJob();
    QVERIFY(job);
    QCOMPARE(job->pages, 3);
    const QString stamp = printStamp(m_env->clock().current);
    QStringList footers;
    for (const RecordingPageSurface::Text& text : job->texts) {
        // Footers are recorded as "label@page" so the check below also proves each label is on its
        // own page.
        if (text.y == 720.0 && text.x == 40.0)
            footers << QString("%1@%2").arg(text.text).arg(text.page);
        if (text.y == 720.0 && text.x == 100.0)
            QCOMPARE(text.text, stamp);
        else if (text.text.startsWith("Line")) {
            // Body lines start at x 36 and stay within the block from y 20 to y 692.
            QCOMPARE(text.x, 36.0);
            QVERIFY(text.y >= 20.0 && text.y <= 20.0 + 672.0);
        }
    }
    QCOMPARE(footers, (QStringList { "page 1@1", "page 2@2", "page 3@3" }));
    // The stamp is printed once per page, and the last text recorded is a stamp.
    QCOMPARE(job->texts.last().text, stamp);
}

void TestCalendar::cancelledPrintPrintsNothing()
{
    Calendar* calendar = open();
    calendar->EditField1()->setPlainText("Plans");
    // The fake printer cancels its print dialog; the dialog must still be shown once, with no job
    // and no message.
    m_env->printer().setCancel(true);
    click(calendar, "PrintNotes");
    QCOMPARE(m_env->printer().dialogsShown(), 1);
    QVERIFY(!m_env->printer().lastJob());
    QVERIFY(m_env->messages().texts().isEmpty());
}

void TestCalendar::pageSetUpChangesTheBlock()
{
    Calendar* calendar = open();
    auto* pageSetUp = calendar->menuBar()->findChild<QAction*>("FilePageSetup");
    QVERIFY(pageSetUp);
    // Cancelled: nothing kept.
    pageSetUp->trigger();
    QCOMPARE(m_env->printer().pageSetUpsShown(), 1);
    QVERIFY(Module1::PageSetUp.isEmpty());

    // An A5 landscape answer with zero margins.
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    m_env->printer().setPageSetUpAnswer(a5);
    pageSetUp->trigger();
    QVERIFY(!Module1::PageSetUp.isEmpty());
    // The chosen paper is stored in `Module1::ps`.
    QCOMPARE(Module1::ps.pageSize().id(), QPageSize::A5);

    // A line longer than the A5 block wraps where the default block would not.
    const QSizeF a5Points = QPageSize(QPageSize::A5).size(QPageSize::Point);
    calendar->EditField1()->setPlainText(QString(70, 'x'));
    click(calendar, "PrintNotes");
    // The print keeps A5 paper, but the test expects portrait orientation.
    QCOMPARE(m_env->printer().lastPageSetUp().pageSize().id(), QPageSize::A5);
    QCOMPARE(m_env->printer().lastPageSetUp().orientation(), QPageLayout::Portrait);
    auto job = m_env->printer().lastJob();
    QVERIFY(job);
    // The block is the page width minus 36 on one side and 48 on the other. At 6 points per
    // character, int(blockWidth / 6) characters fit on a line, so the 70 characters split into two
    // lines.
    const double blockWidth = a5Points.width() - 36 - 48;
    QStringList body;
    double footerY = 0;
    for (const RecordingPageSurface::Text& text : job->texts) {
        if (text.text.startsWith("page"))
            footerY = text.y;
        else if (text.text.startsWith("x"))
            body << text.text;
    }
    // On A5 paper the footer sits 36 points above the bottom of the page.
    QCOMPARE(footerY, a5Points.height() - 36);
    QCOMPARE(body.size(), 2);
    QCOMPARE(body.at(0).size(), int(blockWidth / 6));
}

void TestCalendar::printsToPdf()
{
    const QString pdf = m_env->filePath("notes.pdf");
    // Replaces the fake printer with the real Qt print service writing to a PDF file.
    Platform::setPrintService(std::make_unique<QtPrintService>(pdf));
    Calendar* calendar = open();
    calendar->EditField1()->setPlainText("Picnic on Sunday\nBring the blue basket");
    click(calendar, "PrintNotes");
    QVERIFY(QFile::exists(pdf));
    QProcess pdftotext;
    // The PDF's text is read back with the external pdftotext tool, which must be on the PATH.
    pdftotext.start("pdftotext", { "-layout", pdf, "-" });
    // Fails after 20 seconds if pdftotext does not run or finish.
    QVERIFY2(pdftotext.waitForFinished(20000), "pdftotext is missing");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains("Picnic on Sunday"), qPrintable(text));
    QVERIFY(text.contains("Bring the blue basket"));
    QVERIFY(text.contains("page 1"));
    QVERIFY(text.contains(printStamp(m_env->clock().current)));
}

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"

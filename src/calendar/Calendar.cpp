#include "calendar/Calendar.h"

#include "calendar/CalendarNotesFile.h"
#include "calendar/CalendarPrintLayout.h"
#include "calendar/MonthGrid.h"
#include "calendar/NotesTextArea.h"
#include "platform/PagedTextPrinter.h"
#include "platform/Platform.h"
#include "platform/PrintStamp.h"
#include "platform/PushButtons.h"
#include "shell/MenuBars.h"
#include "shell/Module1.h"
#include "storage/FileWatch.h"
#include "storage/NotesFolder.h"
#include "storage/TextLines.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor WeekendColour(0xFF, 0x00, 0x02);
const QColor WorkdayColour(0x47, 0x50, 0xFF);

QString indexedName(const char* arrayName, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(arrayName)).arg(index);
}

} // namespace

Calendar::Calendar()
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Calendar Planning"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    MenuBars::install(this, MenuBars::Kind::MenuBar2);
    buildControls();
    setFixedSize(400, 550);
    m_notes->setFocus();
    m_notesWatch = new FileWatch(this);
    connect(m_notesWatch, &FileWatch::changed, this, &Calendar::notesFileChanged);
    openStep();
}

Calendar::~Calendar() = default;

void Calendar::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QFont small = font();
    small.setPointSize(10);

    auto* popups = new QHBoxLayout;
    m_month = new QComboBox(central);
    m_month->setObjectName(QStringLiteral("PopupMonth"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    m_month->setFont(small);
    m_month->addItems({ QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
        QStringLiteral("November"), QStringLiteral("December") });
    m_year = new QComboBox(central);
    m_year->setObjectName(QStringLiteral("PopupYear"));
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_year->setFont(small);
    popups->addWidget(m_month);
    popups->addWidget(m_year);
    popups->addStretch();
    layout->addLayout(popups);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const QStringList letters { QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"),
        QStringLiteral("W"), QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S") };
    const QStringList weekdayNames { QStringLiteral("Sunday"), QStringLiteral("Monday"),
        QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
        QStringLiteral("Friday"), QStringLiteral("Saturday") };
    for (int column = 0; column < 7; ++column) {
        auto* label = new QLabel(letters.at(column), central);
        label->setObjectName(indexedName("StaticText1", column));
        label->setAccessibleName(weekdayNames.at(column));
        label->setFont(small);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, column == 0 || column == 6 ? WeekendColour : WorkdayColour);
        label->setPalette(palette);
        grid->addWidget(label, 0, column);
        m_weekdays.append(label);
    }
    for (int index = 0; index < MonthGrid::CellCount; ++index) {
        auto* cell = new QToolButton(central);
        cell->setObjectName(indexedName("BevelButton1", index));
        cell->setAccessibleName(QStringLiteral("Day")); // the day number once the cell shows one
        cell->setFont(small);
        cell->setFixedSize(48, 26);
        grid->addWidget(cell, 1 + index / 7, index % 7, Qt::AlignCenter);
        connect(cell, &QToolButton::clicked, this, [this, index] { BevelButton1_Action(index); });
        m_days.append(cell);
    }
    // Row 5 holds two cells only; the grid keeps its height when they are hidden.
    for (int row = 1; row <= 6; ++row)
        grid->setRowMinimumHeight(row, 26);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    QPushButton* previous = PushButtons::make(central, QStringLiteral("PushButton2"), QStringLiteral("<"));
    QPushButton* current = PushButtons::make(central, QStringLiteral("PushButton3"), QStringLiteral("-"));
    QPushButton* next = PushButtons::make(central, QStringLiteral("PushButton1"), QStringLiteral(">"));
    for (QPushButton* button : { previous, current, next }) {
        button->setAccessibleName(button->text());
        button->setFont(small);
        button->setFixedWidth(40);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    QPushButton* print
        = PushButtons::make(central, QStringLiteral("PrintNotes"), QStringLiteral("Print Notes"));
    print->setAccessibleName(print->text());
    buttons->addWidget(print);
    layout->addLayout(buttons);

    m_notes = new NotesTextArea(central);
    m_notes->setObjectName(QStringLiteral("EditField1"));
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notes->setTabChangesFocus(false);
    layout->addWidget(m_notes, 1);
    setCentralWidget(central);

    connect(m_month, &QComboBox::currentIndexChanged, this, &Calendar::PopupMonth_Change);
    connect(m_year, &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    connect(next, &QPushButton::clicked, this, &Calendar::PushButton1_Action);
    connect(previous, &QPushButton::clicked, this, &Calendar::PushButton2_Action);
    connect(current, &QPushButton::clicked, this, &Calendar::PushButton3_Action);
    connect(print, &QPushButton::clicked, this, &Calendar::PrintNotes_Action);
}

void Calendar::openStep()
{
    getCalData();
    Module1::d = Platform::clock().now().date();
    {
        const QSignalBlocker blocker(m_year);
        m_year->clear();
        for (int year = MonthGrid::FirstYear; year <= MonthGrid::LastYear; ++year)
            m_year->addItem(QString::number(year));
    }
    GetDate(Module1::d);
}

void Calendar::GetDate(const QDate& date)
{
    Module1::whichDate = MonthGrid::firstOfMonthInRange(date);
    update();
}

void Calendar::update()
{
    const QDate& shown = Module1::whichDate;
    {
        // Selecting the rows of the month already shown would lay out the same grid again.
        const QSignalBlocker monthBlocker(m_month);
        const QSignalBlocker yearBlocker(m_year);
        m_month->setCurrentIndex(shown.month() - 1);
        m_year->setCurrentIndex(shown.year() - MonthGrid::FirstYear);
    }
    const QVector<int> days = MonthGrid::cellDays(shown.year(), shown.month());
    for (int index = 0; index < MonthGrid::CellCount; ++index) {
        QToolButton* cell = m_days.at(index);
        if (days.at(index) > 0) {
            cell->setText(QString::number(days.at(index)));
            cell->setAccessibleName(cell->text());
        }
        cell->setVisible(days.at(index) > 0);
    }
}

void Calendar::PopupMonth_Change()
{
    if (m_month->currentIndex() < 0)
        return;
    Module1::whichDate = QDate(Module1::whichDate.year(), m_month->currentIndex() + 1, 1);
    update();
}

void Calendar::PopupYear_Change()
{
    const int year = m_year->currentText().toInt();
    if (year < MonthGrid::FirstYear)
        return;
    Module1::whichDate = QDate(year, Module1::whichDate.month(), 1);
    update();
}

void Calendar::BevelButton1_Action(int index)
{
    const int day = m_days.at(index)->text().toInt();
    Module1::whichDate = QDate(Module1::whichDate.year(), Module1::whichDate.month(), day);
}

// The navigation buttons only select rows; the pop-ups' change handling does the rest.

void Calendar::PushButton1_Action()
{
    const int month = m_month->currentIndex() + 1;
    const int year = m_year->currentText().toInt();
    if (month == 12 && year < MonthGrid::LastYear) {
        m_year->setCurrentIndex(m_year->currentIndex() + 1);
        m_month->setCurrentIndex(0);
    } else if (month < 12) {
        m_month->setCurrentIndex(m_month->currentIndex() + 1);
    }
}

void Calendar::PushButton2_Action()
{
    const int month = m_month->currentIndex() + 1;
    const int year = m_year->currentText().toInt();
    if (month == 1 && year > MonthGrid::FirstYear) {
        m_year->setCurrentIndex(m_year->currentIndex() - 1);
        m_month->setCurrentIndex(11);
    } else if (month > 1) {
        m_month->setCurrentIndex(m_month->currentIndex() - 1);
    }
}

void Calendar::PushButton3_Action()
{
    GetDate(Platform::clock().now().date());
}

// The notes.

QString Calendar::notesPath() const
{
    return NotesFolder::calendarNotesPath();
}

void Calendar::getCalData()
{
    Module1::CheckPrepFolder();
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(notesPath());
    m_notesFileExisted = loaded.exists;
    m_notesFileReadable = loaded.readable;
    if (!loaded.readable) {
        // Told once the window is registered and shown: a message box open while the window is
        // still being made would let Alt+C make a second calendar beside this one.
        QMetaObject::invokeMethod(
            this,
            [this, message = TextLines::readFailureMessage(notesPath(), loaded.error)] {
                if (!m_closed)
                    Platform::messageBoxes().message(message);
            },
            Qt::QueuedConnection);
    }
    m_notes->setNotes(loaded.text);
    m_loadedNotes = m_notes->notes();
    m_loadedBytes = loaded.bytes;
    if (loaded.readable)
        m_notesWatch->watch(notesPath());
}

void Calendar::notesFileChanged()
{
    if (m_closed || !m_notesFileReadable)
        return;
    const CalendarNotesFile::Loaded loaded = CalendarNotesFile::load(notesPath());
    if (!loaded.exists || !loaded.readable || loaded.bytes == m_loadedBytes)
        return;
    if (m_notes->notes() != m_loadedNotes)
        return;
    m_notes->setNotes(loaded.text);
    m_loadedNotes = m_notes->notes();
    m_loadedBytes = loaded.bytes;
    m_notesFileExisted = true;
}

bool Calendar::saveCalData()
{
    const QString text = m_notes->notes();
    // An unchanged text leaves the file's bytes as they are.
    if (m_notesFileExisted && text == m_loadedNotes)
        return true;
    if (!m_notesFileReadable) {
        // A file that could not be read is never written over.
        Platform::messageBoxes().message(
            QStringLiteral("The calendar notes were not saved, because \u201C%1\u201D could not be read.")
                .arg(QDir::toNativeSeparators(notesPath())));
        return false;
    }
    Module1::CheckPrepFolder();
    const GuardedSave::Result result = CalendarNotesFile::save(notesPath(), text, &m_loadedBytes);
    if (!result.ok) {
        Platform::messageBoxes().message(AtomicSave::failureMessage(notesPath(), result));
        return false;
    }
    m_notesWatch->rearm();
    if (!result.written)
        return true; // another program's notes stay in the file
    m_notesFileExisted = true;
    m_loadedNotes = text;
    m_loadedBytes = CalendarNotesFile::encode(text);
    return true;
}

void Calendar::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        saveCalData();
        m_notesWatch->stop();
        Module1::d = Module1::whichDate;
    }
    event->accept();
}

// Printing.

void Calendar::PrintNotes_Action()
{
    const QString stamp = printStamp(Platform::clock().now());
    const bool withPageSetUp = !Module1::PageSetUp.isEmpty();
    QPageLayout pageSetUp = Module1::ps;
    pageSetUp.setOrientation(QPageLayout::Portrait);
    const std::unique_ptr<PageSurface> page = withPageSetUp
        ? Platform::printService().openPrintDialogFor(pageSetUp)
        : Platform::printService().openPrintDialog();
    if (!page)
        return;
    const PagedTextLayout layout = withPageSetUp ? CalendarPrintLayout::forPageSetUp(pageSetUp)
                                                 : CalendarPrintLayout::forPage(540, 720);
    PagedTextPrinter::print(*page, m_notes->notes(), layout, stamp);
}

bool Calendar::handleMenuCommand(const QString& itemName)
{
    if (itemName != QLatin1String("FilePageSetup"))
        return false;
    FilePageSetup_Action();
    return true;
}

void Calendar::FilePageSetup_Action()
{
    QPageLayout pageSetUp = Module1::ps;
    if (!Platform::printService().showPageSetUp(pageSetUp))
        return;
    Module1::ps = pageSetUp;
    Module1::PageSetUp = CalendarPrintLayout::describe(pageSetUp);
}

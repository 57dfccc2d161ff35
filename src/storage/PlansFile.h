#pragma once

#include "storage/GuardedSave.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

// One planned menu item of a meal: the item's name and the persons text as typed.
struct PlannedBlock
{
    QString item;
    QString persons;

    bool operator==(const PlannedBlock& other) const
    {
        return item == other.item && persons == other.persons;
    }
};

// A meal put on the calendar: a plain date (no time of day, no time zone), its name and its
// blocks in plan order.
struct PlannedMeal
{
    QDate date;
    QString name;
    QVector<PlannedBlock> blocks;
};

// "vorello-Plans.txt" in the data folder: the header "Vorello Plans", then one line per planned
// block, date (yyyy-MM-dd) TAB meal name TAB menu item name TAB persons text. A line that is not
// exactly that (a bad date, another number of fields, an empty name, an empty line) is kept as
// the bytes it was, with its own ending, at its place. Every line keeps its ending; a new line
// takes the header's.
namespace PlansFile {

QString fileName();
QString header();
// How the plan, the calendar and the exported events name a block: "Stew for 2 people".
QString blockTitle(const QString& itemName, const QString& persons);
// The file in the data folder in use.
QString filePath();

struct Line
{
    QByteArray raw; // as read, without its terminator
    QByteArray end; // its terminator as read; empty for a new line
    bool unended = false; // read as the file's last line, without a terminator
    bool understood = false;
    QDate date;
    QString meal;
    QString item;
    QString persons;
};

struct Content
{
    // As read, with its terminator, so that a newer header goes back unchanged; empty: ours.
    QByteArray headerLine;
    QList<Line> lines; // every line after the header
    // The file as read or last written (empty when it was missing); a save compares it with
    // the file on disk, so that a file another program made meanwhile is not lost either.
    QByteArray fileBytes;
};

enum class ReadStatus
{
    Ok, // read, or missing (nothing planned)
    Unreadable, // exists but could not be read
    Foreign // its first line is not the header: not ours to change
};

// A date as the file writes it: exactly yyyy-MM-dd, a real day. Invalid otherwise.
QDate parseDate(QStringView text);
QString dateText(const QDate& date);

// A line for a block: TABs and line breaks in the texts become blanks.
Line makeLine(const QDate& date, const QString& meal, const PlannedBlock& block);
// The same line on another day; every other byte stays as it was.
Line movedLine(const Line& line, const QDate& date);

// Sets *foreign (and returns nothing) when the first line is not the header. Empty bytes are an
// empty file of ours.
Content parse(const QByteArray& bytes, bool* foreign = nullptr);
QByteArray serialise(const Content& content);
// The ending new lines take: the header's.
QByteArray usualEnd(const Content& content);

// Through the one safe reader; a file that is Unreadable or Foreign is remembered as such and
// never written over while the program runs.
ReadStatus read(const QString& path, Content& content);
// Through GuardedSave with the content's fileBytes as the base; when written, fileBytes becomes
// what was written.
GuardedSave::Result save(const QString& path, Content& content);

// Names the file and why it could not be read or is not one of ours.
QString unreadableMessage(const QString& path);

} // namespace PlansFile

#pragma once

#include "storage/PlansFile.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

// The meals put on the calendar, as "vorello-Plans.txt" holds them, without widgets.
//
// A meal is a run of consecutive lines of the file with the same date and meal name. "Keep Both"
// makes a second meal of the same date and name: it is a run of its own, and where two such
// runs would meet, an empty line parts them. Lines the reader does not understand stay where
// they were, byte for byte, and so does every line of a meal that is not changed.
//
// Each meal has an id that stays the same while the model lives (across edits, not across
// loads), for windows that must find a chosen meal again after a change.
class PlannedMeals
{
public:
    struct Meal
    {
        int id = 0;
        QDate date;
        QString name;
        QVector<PlannedBlock> blocks;

        PlannedMeal planned() const { return { date, name, blocks }; }
    };

    enum class AddMode
    {
        Replace, // meals of that date and name give their place to the new one
        KeepBoth // the new meal comes beside them
    };

    // On the file in the data folder in use, or on `path`.
    PlannedMeals();
    explicit PlannedMeals(QString path);

    QString filePath() const { return m_path; }

    // Reads the file again; what was held is dropped. Not Ok: nothing is held, and no save
    // writes over the file.
    PlansFile::ReadStatus load();
    // Takes `bytes` as what the file holds (as load does after reading it): Ok or Foreign.
    PlansFile::ReadStatus read(const QByteArray& bytes);
    PlansFile::ReadStatus status() const { return m_status; }
    bool readable() const { return m_status == PlansFile::ReadStatus::Ok; }
    // Names the file and why it could not be read.
    QString unreadableMessage() const;

    // Saves what is held through the guarded save. When another program changed the file
    // meanwhile and nothing was changed here, the file stays as it is (written is false): load
    // again to see it.
    GuardedSave::Result save();
    // True when the file holds what was last read or written: a change the file watch reports
    // is then our own save, or nothing.
    bool matchesFile() const;
    // What a save would write.
    QByteArray bytes() const;
    // True when something changed since the last load or save.
    bool modified() const { return m_modified; }

    // Queries. Meals come by date, and within a date in the order of the file.
    QList<Meal> mealsOn(const QDate& date) const;
    // The number of meals on each day of the month that holds any: day of month -> count.
    QMap<int, int> mealCountsInMonth(int year, int month) const;
    // From `first` to `last`, both included.
    QList<Meal> mealsBetween(const QDate& first, const QDate& last) const;
    QList<Meal> allMeals() const;
    int mealCount() const { return m_mealEntries; }
    // Null when there is no such meal.
    const Meal* meal(int id) const;
    bool hasMeal(const QDate& date, const QString& name) const;

    // Edits. Each returns false (and changes nothing) for an unreadable file or a meal that is
    // not there. A new meal goes after everything in the file; Replace puts it at the place of
    // the first meal it replaces.
    int add(const QDate& date, const QString& name, const QVector<PlannedBlock>& blocks, AddMode mode);
    bool move(int id, const QDate& date);
    bool remove(int id);

private:
    // One meal's lines, or one line that is not a meal's (meal.id 0).
    struct Entry
    {
        Meal meal;
        QList<PlansFile::Line> lines;
        bool isMeal() const { return meal.id != 0; }
    };

    void group(const PlansFile::Content& content);
    Entry mealEntry(const QDate& date, const QString& name, const QVector<PlannedBlock>& blocks);
    int indexOf(int id) const;
    void reindex();
    // After an edit: parts meals that now meet, indexes again.
    void changed();
    PlansFile::Content content() const;

    QString m_path;
    PlansFile::ReadStatus m_status = PlansFile::ReadStatus::Ok;
    QByteArray m_headerLine;
    QByteArray m_fileBytes;
    QList<Entry> m_entries;
    // Entries of meals by date, each date's in file order.
    QMap<QDate, QVector<int>> m_byDate;
    int m_mealEntries = 0;
    int m_nextId = 1;
    bool m_modified = false;
};

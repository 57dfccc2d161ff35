#pragma once

#include "plan/TaggedLinesFile.h"

#include <QVector>

// The ingredients the user has at hand, for finding what can be cooked with them. Kept in
// "vorello-Have.txt": the header "Vorello Have", then one line "Have" TAB ingredient per
// ingredient, optionally followed by TAB amount TAB unit. Lines of other tags, and whatever a
// newer Vorello adds after the unit, go back unchanged. Names compare without regard to letter
// case.
class HaveList
{
public:
    struct Entry
    {
        QString ingredient;
        QString amount; // empty: there, whatever an item needs
        QString unit;

        bool hasAmount() const { return !amount.isEmpty(); }
        bool operator==(const Entry& other) const
        {
            return ingredient == other.ingredient && amount == other.amount && unit == other.unit;
        }
    };

    static const TaggedLinesFile& file();

    // Digits with an optional point and decimals (".5", "2", "1.25"): the amounts the list keeps.
    static bool isAmount(const QString& text);

    TaggedLinesFile::ReadStatus load();
    // What was saved becomes the content read, compared with the file at the next save.
    GuardedSave::Result save();

    void setContent(const TaggedLinesFile::Content& content);
    const TaggedLinesFile::Content& content() const { return m_content; }

    // In the file's order. An amount that is not a number reads as none, its unit with it.
    QVector<Entry> entries() const;
    // Sets the ingredient's amount and unit: its line changes in place, keeping the name's
    // spelling (and its bytes when nothing changed); a new one goes at the end; further lines of
    // the same name go.
    void set(const Entry& entry);
    void remove(const QString& ingredient);

private:
    TaggedLinesFile::Content m_content;
};

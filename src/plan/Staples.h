#pragma once

#include "plan/TaggedLinesFile.h"

#include <QSet>
#include <QStringList>

// The ingredients the user keeps at home, listed apart on the shopping list to be checked
// rather than bought. Kept in "vorello-Staples.txt": the header "Vorello Staples", then one
// line "Staple" TAB ingredient per staple. Names compare without regard to letter case.
class Staples
{
public:
    static const TaggedLinesFile& file();

    TaggedLinesFile::ReadStatus load();
    SaveResult save() const;

    void setContent(const TaggedLinesFile::Content& content);
    TaggedLinesFile::Content content() const { return m_content; }

    QStringList names() const;
    // The staples' names in folded form (TextOrder::foldedKey).
    QSet<QString> keys() const;
    bool contains(const QString& name) const;
    void setStaple(const QString& name, bool staple);

private:
    TaggedLinesFile::Content m_content;
};

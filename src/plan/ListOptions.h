#pragma once

#include "plan/TaggedLinesFile.h"

// The shopping list's ticks that outlast the session. Kept in "vorello-ListOptions.txt": the
// header "Vorello List Options", then one line "Option" TAB name per tick that is on; a tick
// without its line is off.
class ListOptions
{
public:
    static const TaggedLinesFile& file();

    TaggedLinesFile::ReadStatus load();
    SaveResult save() const;

    void setContent(const TaggedLinesFile::Content& content);
    TaggedLinesFile::Content content() const { return m_content; }

    // "Combine Units" in "Shopping List".
    bool combineUnits() const;
    void setCombineUnits(bool on);

private:
    bool isOn(const QString& option) const;
    void setOn(const QString& option, bool on);

    TaggedLinesFile::Content m_content;
};

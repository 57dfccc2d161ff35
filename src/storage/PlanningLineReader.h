#pragma once

#include "storage/ByteLines.h"

#include <QString>
#include <QStringView>

// Reads a menu item's file as planning takes it (MenuItemFile::parseForPlanning): the feeds from
// the header, then up to 1000 ingredient lines, ending at the first empty line. Each line is
// decoded into one buffer used again for the next, so that reading makes no string per line or
// field; the fields handed out are views into that buffer and last until the next call.
class PlanningLineReader
{
public:
    // `content` must outlive the reader.
    explicit PlanningLineReader(const QByteArray& content);

    // Field 2 of the header line.
    const QString& feeds() const { return m_feeds; }

    // Fields 1 to 3 of the next ingredient line; false when there is none.
    bool next(QStringView& ingredient, QStringView& portion, QStringView& unit);

private:
    ByteLines m_lines;
    QString m_text;
    QString m_feeds;
    int m_linesRead = 0;
};

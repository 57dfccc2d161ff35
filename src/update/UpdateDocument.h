#pragma once

#include "update/AppVersion.h"

#include <QString>

// The update document is read as plain text: each value is the raw text between a tag's start
// marker and the next end marker after it.
namespace UpdateDocument {

QString startTag(const QString& name);
QString endTag(const QString& name);

// The text between the first start marker of the tag and the next end marker, unchanged
// (blanks and line breaks included); empty when either marker is missing.
QString returnValue(const QString& text, const QString& name);
// Whether the tag has a value to read: both markers, with more than blanks between them.
bool hasValue(const QString& text, const QString& name);

// True when the offered version's first three dot-separated fields equal the running version's
// major, minor and bug numbers; a missing or empty field counts as 0, fields after the third are
// ignored. An older offered version is not current either.
bool isCurrent(const QString& offered, const AppVersion& running);
bool isFreeUpgrade(const QString& freeText);

QString newVersionMessage(const QString& offered, const QString& runningShortVersion, bool freeUpgrade);
QString communicationErrorMessage(int code);

} // namespace UpdateDocument

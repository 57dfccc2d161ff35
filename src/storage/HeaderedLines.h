#pragma once

#include <QByteArray>
#include <functional>

class QString;

// The layout shared by Vorello's own text files: a header line whose first field names the file,
// then lines each kept with the terminator it had, so that lines a reader does not understand
// go back byte for byte.
namespace HeaderedLines {

enum class Outcome
{
    Empty, // no bytes at all: a file of ours that holds nothing yet
    Foreign, // the first line does not name the file
    Ours,
};

// Splits `bytes`. On Ours, `headerLine` is the header as read (a byte-order mark before it and
// its terminator included) and `eachLine` gets every further line without its terminator, and
// the terminator (empty for a last line without one).
Outcome split(const QByteArray& bytes, const QString& header, QByteArray& headerLine,
    const std::function<void(const QByteArray& raw, const QByteArray& end)>& eachLine);

} // namespace HeaderedLines

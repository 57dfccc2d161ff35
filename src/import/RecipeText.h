#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a recipe file: UTF-8; else Windows-1252 when every byte is defined there; else the
// DOS code page 437, in which old MealMaster archives were written. The tables are our own, so
// the result does not depend on how Qt was built.
namespace RecipeText {

QString decode(const QByteArray& bytes);

// The decoded text split into lines at LF, CRLF or a lone CR; a byte-order mark at the start is
// dropped and a terminator at the very end starts no further line.
QStringList lines(const QByteArray& bytes);

} // namespace RecipeText

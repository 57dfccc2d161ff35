#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a recipe file: UTF-8; else one of the old code pages, Windows-1252 or DOS code
// page 437. The tables are our own, so the result does not depend on how Qt was built.
namespace RecipeText {

enum class OldCodePage
{
    // Windows-1252 when every byte is defined there, else 437.
    Windows,
    // Files that come from DOS (MealMaster): 437 unless the bytes read better as Windows-1252,
    // weighed by what stands around them: "350\xF8F" is "350°F" in 437 and "350øF" in 1252,
    // "Cr\xE8me" is "Crème" in 1252 and "CrΦme" in 437.
    Dos
};

QString decode(const QByteArray& bytes, OldCodePage codePage = OldCodePage::Windows);

// The decoded text split into lines at LF, CRLF or a lone CR; a byte-order mark at the start is
// dropped and a terminator at the very end starts no further line.
QStringList lines(const QByteArray& bytes, OldCodePage codePage = OldCodePage::Windows);

} // namespace RecipeText

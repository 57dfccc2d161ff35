#pragma once

#include <QString>

// The most of a text that a list cell or a pop-up entry shows. Laying out a very long text (a
// damaged file) to cut it short would stall every paint and every size hint: the start of it,
// far more than any cell or pop-up fits, is shown, and the data keeps all of it.
namespace ShownText {

constexpr qsizetype Length = 1000;

// The text itself when it is not longer; its start otherwise, never ending inside a character
// that takes two UTF-16 code units.
inline QString bounded(const QString& text)
{
    if (text.size() <= Length)
        return text;
    return text.left(text.at(Length - 1).isHighSurrogate() ? Length - 1 : Length);
}

} // namespace ShownText

#pragma once

#include <QString>
#include <QStringList>

// The words that find compares: letter case, accents and the forms of a letter set aside, so
// that "creme" finds "Crème", "strasse" finds "Straße" and "aeble" finds "Æble". A word is a run
// of letters and digits; everything else only separates words.
namespace SearchWords {

// The text folded: compatibility forms decomposed, combining marks dropped, case folded, and
// Latin letters that have no decomposition (ß, æ, ø, ł...) written in plain Latin letters.
QString fold(const QString& text);

// The folded words of a text, in order, each as often as it occurs.
QStringList words(const QString& text);

} // namespace SearchWords

#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// Finds the vocabulary name an ingredient of a recipe file stands for: the same name (letter case
// ignored), else a mapping the user confirmed in an earlier import, else a proposal made from the
// words of the name ("salt" -> "Spices - Salt", "flour" -> "Baking - Flour - All Purpose",
// "heavy cream" -> "Dairy - Cream - Whipping"), and none when it is not sure ("eggs").
class IngredientMatcher
{
public:
    enum class Kind
    {
        None, // nothing fits: the name stays as written
        Exact,
        Remembered,
        Proposed
    };
    struct Match
    {
        Kind kind = Kind::None;
        QString name; // the vocabulary name, or the remembered one
    };

    // `aliases`: remembered mappings, keyed by TextOrder::foldedKey of the name as written.
    IngredientMatcher(const QStringList& vocabulary, QHash<QString, QString> aliases);

    Match match(const QString& written) const;
    // Only exact names and remembered mappings, as an import without a window applies them.
    Match matchWithoutProposal(const QString& written) const;

    // The words a name is compared by: lower case, plural endings dropped, filler words left out.
    static QStringList words(const QString& text);

private:
    Match propose(const QString& written) const;

    // A vocabulary name's words: of its first " - " part (the category) when it has more than one,
    // of the parts between, and of its last part.
    struct Name
    {
        QStringList head;
        QStringList middle;
        QStringList last;
        bool plainKind = false; // what a recipe means when it names only the family
        bool ownWords = false; // no other name has the words of its last part
    };

    QStringList m_vocabulary;
    QHash<QString, int> m_exact;
    QHash<QString, QString> m_aliases;
    QVector<Name> m_names;
    QSet<QString> m_familyWords; // words of the second part of names of three parts or more
    QHash<QString, QVector<int>> m_namesWithWord;
};

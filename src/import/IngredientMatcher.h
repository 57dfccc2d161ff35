#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Finds the vocabulary name an ingredient of a recipe file stands for: the same name (letter case
// ignored), else a mapping the user confirmed in an earlier import, else a proposal made from the
// words of the name ("salt" -> "Spices - Salt", "flour" -> "Baking - Flour - All Purpose").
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

    QStringList m_vocabulary;
    QHash<QString, int> m_exact;
    QHash<QString, QString> m_aliases;
    // Per vocabulary name: the words of its first " - " part, and of the parts after it (for a
    // name of one part, that part).
    QVector<QStringList> m_headWords;
    QVector<QStringList> m_tailWords;
    // Per vocabulary name: the words of its second part, and how many names share its first two
    // parts ("Dairy - Milk - ..."): a word that names a whole family is the plain product.
    QVector<QStringList> m_familyWords;
    QVector<int> m_familySize;
    QHash<QString, QVector<int>> m_namesWithWord;
};

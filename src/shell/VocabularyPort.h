#pragma once

#include <QStringList>

// The ingredient vocabulary as other features use it: the built-in names and the user's own.
class VocabularyPort
{
public:
    virtual ~VocabularyPort() = default;

    virtual QStringList builtInIngredients() const = 0;
    virtual QStringList userIngredients() const = 0;
    // Adds the names that are not in the vocabulary yet (letter case ignored) to the user's own,
    // rebuilds the editor's pop-up and saves the user's list. False, after telling the user, when
    // the list could not be saved.
    virtual bool addUserIngredients(const QStringList& names) = 0;
};

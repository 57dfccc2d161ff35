#pragma once

#include "import/RecipeImport.h"
#include "storage/NameListFile.h"

#include <QString>
#include <QStringList>

// The catalogue and the user's ingredients as their files, for an import while no window runs.
// Lines the files keep beyond what is shown go back byte for byte; a file that could not be read
// is never written over.
class FileImportTarget : public ImportTarget
{
public:
    // Reads the catalogue and the user's ingredients; a missing file reads as empty. The messages
    // for the files that could not be read; none when both were read.
    QStringList load();

    QStringList catalogueRows() const override { return m_catalogue.names; }
    QStringList userIngredients() const { return m_userIngredients.names; }

    bool insertCatalogueRows(int index, const QStringList& rows, QString& error) override;
    // Names already among the built-in or the user's ingredients (letter case ignored) are not
    // added again.
    bool addUserIngredients(const QStringList& names, QString& error) override;

private:
    NameListFile::Content m_catalogue;
    QString m_catalogueError;
    NameListFile::Content m_userIngredients;
    QString m_userIngredientsError;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One recipe as read from a recipe file, before it becomes a menu item.
struct ImportedRecipe
{
    struct Ingredient
    {
        QString name;
        QString portion; // as the editor writes a typed portion ("1.5"); empty when none was given
        QString unit; // one of the editor's units where the meaning is exact, else as typed
        QString note; // what the portion does not say: a range ("2-3") or an unreadable quantity
        QString section; // the heading the ingredient was listed under, if any
        int line = 0; // from 1
    };
    struct Problem
    {
        int line = 0;
        QString text;
    };

    QString title; // empty when the file gives none: the caller names it after the file
    QString servings; // as written ("4", "36 cookies")
    QStringList categories;
    QList<Ingredient> ingredients;
    QString directions;
    int line = 0; // where the recipe starts, from 1
    QList<Problem> problems;

    // As many rows as a menu item's file takes.
    static constexpr int IngredientLimit = 1000;
};

#pragma once

#include "import/ImportPlan.h"

#include <QString>
#include <QStringList>

// How an import is set up, the same for the command line and the windows. An import changes the
// catalogue, the user's ingredients and the remembered ingredient mappings; when one of these files
// could not be read, nothing is imported and no file is created or changed (a file that could not
// be read is never written over, and an import without it would lose what it adds there).
namespace ImportSetUp {

struct SetUp
{
    ImportPlan::Context context;
    QStringList unreadable; // the messages for the files that could not be read

    bool ok() const { return unreadable.isEmpty(); }
    // "Nothing was imported." with the reasons.
    QString refusal() const;
};

// `catalogueRows` and `vocabulary` as the caller holds them; `unreadable` the messages for the
// files the caller could not read. Adds the catalogue or user ingredients file when this run
// found it unreadable, reads the remembered mappings, and lists the data folder's files once for
// the names that are taken.
SetUp make(const QStringList& catalogueRows, const QStringList& vocabulary, QStringList unreadable = {});

} // namespace ImportSetUp

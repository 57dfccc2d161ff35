#pragma once

#include <QString>
#include <QStringList>

// Printed layouts name faces of the Macintosh and Windows ("Geneva", "Arial", "Courier") and
// place their columns for those faces. Where a named face is missing, the printout takes the
// closest installed face of the same kind that is no wider, so that columns placed for the
// named face never touch; the positions of the layout stay as they are.
namespace FontSubstitution {

// The face to print for `family`: the family itself when it is installed, else the first
// installed face of its substitutes (compared without letter case), else `family` unchanged
// for the font system to match.
QString face(const QString& family, const QStringList& installedFamilies);

// The same over the faces of this machine.
QString face(const QString& family);

} // namespace FontSubstitution

#include "platform/FontSubstitution.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace FontSubstitution {

namespace {

    // Substitutes, best first: faces of the same kind whose letters are no wider than those of
    // the named face. The Liberation faces have the widths of Arial, Courier New and Times New
    // Roman; Geneva is wider than Arial. Last come the DejaVu faces every Debian desktop has,
    // condensed where the plain face would be wider.
    const QStringList& sansFaces()
    {
        static const QStringList faces { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Sans L"), QStringLiteral("Helvetica"),
            QStringLiteral("Arial"), QStringLiteral("FreeSans"), QStringLiteral("DejaVu Sans Condensed") };
        return faces;
    }

    const QStringList& monoFaces()
    {
        static const QStringList faces { QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
            QStringLiteral("Nimbus Mono PS"), QStringLiteral("Nimbus Mono L"), QStringLiteral("Courier New"),
            QStringLiteral("FreeMono"), QStringLiteral("DejaVu Sans Mono") };
        return faces;
    }

    const QStringList& serifFaces()
    {
        static const QStringList faces { QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
            QStringLiteral("Nimbus Roman"), QStringLiteral("Nimbus Roman No9 L"),
            QStringLiteral("Times New Roman"), QStringLiteral("FreeSerif"),
            QStringLiteral("DejaVu Serif Condensed") };
        return faces;
    }

    const QHash<QString, const QStringList*>& substitutes()
    {
        static const QHash<QString, const QStringList*> table {
            { QStringLiteral("geneva"), &sansFaces() },
            { QStringLiteral("arial"), &sansFaces() },
            { QStringLiteral("helvetica"), &sansFaces() },
            { QStringLiteral("lucida grande"), &sansFaces() },
            { QStringLiteral("courier"), &monoFaces() },
            { QStringLiteral("courier new"), &monoFaces() },
            { QStringLiteral("monaco"), &monoFaces() },
            { QStringLiteral("times"), &serifFaces() },
            { QStringLiteral("times new roman"), &serifFaces() },
            { QStringLiteral("new york"), &serifFaces() },
        };
        return table;
    }

} // namespace

QString face(const QString& family, const QStringList& installedFamilies)
{
    QSet<QString> installed;
    for (const QString& name : installedFamilies)
        installed.insert(name.toLower());
    if (installed.contains(family.toLower()))
        return family;
    const QStringList* candidates = substitutes().value(family.toLower());
    if (!candidates)
        return family;
    for (const QString& candidate : *candidates) {
        if (installed.contains(candidate.toLower()))
            return candidate;
    }
    return family;
}

QString face(const QString& family)
{
    return face(family, QFontDatabase::families());
}

} // namespace FontSubstitution

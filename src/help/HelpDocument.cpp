/*
 * Supplies the help text from a Qt resource and the page layout used to print it.
 */
#include "help/HelpDocument.h"

#include <QFile>

namespace HelpDocument {

QString text()
{
    QFile file(QStringLiteral(":/help/HelpText.txt"));
    // An unreadable resource yields an empty text rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString content = QString::fromUtf8(file.readAll());
    // One trailing newline is dropped so the text area does not end in an empty line.
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    return content;
}

PagedTextLayout printLayout()
{
    PagedTextLayout layout;
    layout.top = 36;
    layout.bodyFont = [](PageSurface& page) {
        page.setFont(QStringLiteral("Courier"), 10);
        page.setColor(Qt::black);
        page.setBold(true);
    };
    layout.footerFont = [](PageSurface& page) {
        page.setFont(QStringLiteral("Arial"), 10);
        page.setBold(false);
    };
    return layout;
}

} // namespace HelpDocument

#include "plan/ListPrinter.h"

#include <algorithm>
#include <cmath>

namespace ListPrinter {

PrintLayout shoppingListLayout(const QString& description)
{
    return { QStringLiteral("Shopping List for ") + description,
        { { QStringLiteral("Item"), 50 }, { QStringLiteral("Quantity"), 350 },
            { QStringLiteral("Unit"), 440 } },
        { 50, 350, 440 } };
}

PrintLayout planLayout(const QString& description)
{
    return { description,
        { { QStringLiteral("Item"), 50 }, { QStringLiteral("Quantity"), 348 },
            { QStringLiteral("Unit"), 400 } },
        { 50, 350, 400 } };
}

int lastRowOfPage(double lineHeight)
{
    // A surface that reports no height still gets one row per point rather than a division by zero.
    if (!(lineHeight >= 1.0))
        lineHeight = 1.0;
    return static_cast<int>(std::floor(652.0 / lineHeight));
}

int pageCount(int rowCount, double lineHeight)
{
    const int rowsPerPage = lastRowOfPage(lineHeight) + 1;
    return std::max(1, (rowCount + rowsPerPage - 1) / rowsPerPage);
}

void print(
    PageSurface& page, const PrintLayout& layout, const QVector<QStringList>& rows, PrintProgress* progress)
{
    page.setFont(QStringLiteral("Geneva"), 12);
    page.setColor(Qt::black);
    const double lineHeight = page.lineHeight();
    const int lastRow = lastRowOfPage(lineHeight);
    const int pages = pageCount(static_cast<int>(rows.size()), lineHeight);
    int pagesDone = 0;

    page.setBold(true);
    page.drawText(layout.title, 50, 40);
    page.setBold(false);
    page.setUnderline(true);
    for (const PrintLayout::Heading& heading : layout.headings)
        page.drawText(heading.text, heading.x, 60);
    page.setUnderline(false);

    int line = 0;
    for (const QStringList& row : rows) {
        // A new page begins only when a row is left for it, so no blank page ends the job.
        if (line > lastRow) {
            if (progress && !progress->pagePrinted(++pagesDone, pages))
                return;
            page.nextPage();
            line = 0;
        }
        const double y = 80 + line * lineHeight;
        for (int cell = 0; cell < layout.cellX.size(); ++cell)
            page.drawText(row.value(cell), layout.cellX.at(cell), y);
        ++line;
    }
    if (progress)
        progress->pagePrinted(++pagesDone, pages);
}

} // namespace ListPrinter

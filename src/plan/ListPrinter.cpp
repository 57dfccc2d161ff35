#include "plan/ListPrinter.h"

#include <algorithm>
#include <cmath>

namespace {

// The lines a row takes: its own and its note's.
int linesOfRow(const QStringList& row, const PrintLayout& layout)
{
    return layout.noteCell >= 0 && !row.value(layout.noteCell).isEmpty() ? 2 : 1;
}

// Whether a row of `lines` lines begun at `line` must go to the next page. A row taller than
// a page goes at the top of one.
bool beginsNextPage(int line, int lines, int lastRow)
{
    return line > 0 && line + lines - 1 > lastRow;
}

} // namespace

namespace ListPrinter {

PrintLayout shoppingListLayout(const QString& description)
{
    // The note of a combined row ("Combine Units") goes under the ingredient's name.
    return { QStringLiteral("Shopping List for ") + description,
        { { QStringLiteral("Item"), 50 }, { QStringLiteral("Quantity"), 350 },
            { QStringLiteral("Unit"), 440 } },
        { 50, 350, 440 }, 3, 62 };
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

int pageCount(const QVector<QStringList>& rows, const PrintLayout& layout, double lineHeight)
{
    if (layout.noteCell < 0)
        return pageCount(static_cast<int>(rows.size()), lineHeight);
    const int lastRow = lastRowOfPage(lineHeight);
    int pages = 1;
    int line = 0;
    for (const QStringList& row : rows) {
        const int lines = linesOfRow(row, layout);
        if (beginsNextPage(line, lines, lastRow)) {
            ++pages;
            line = 0;
        }
        line += lines;
    }
    return pages;
}

void print(
    PageSurface& page, const PrintLayout& layout, const QVector<QStringList>& rows, PrintProgress* progress)
{
    page.setFont(QStringLiteral("Geneva"), 12);
    page.setColor(Qt::black);
    const double lineHeight = page.lineHeight();
    const int lastRow = lastRowOfPage(lineHeight);
    const int pages = pageCount(rows, layout, lineHeight);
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
        const int lines = linesOfRow(row, layout);
        // A new page begins only when a row is left for it, so no blank page ends the job.
        if (beginsNextPage(line, lines, lastRow)) {
            if (progress && !progress->pagePrinted(++pagesDone, pages))
                return;
            page.nextPage();
            line = 0;
        }
        const double y = 80 + line * lineHeight;
        for (int cell = 0; cell < layout.cellX.size(); ++cell)
            page.drawText(row.value(cell), layout.cellX.at(cell), y);
        if (lines > 1)
            page.drawText(QLatin1Char('(') + row.value(layout.noteCell) + QLatin1Char(')'), layout.noteX,
                y + lineHeight);
        line += lines;
    }
    if (progress)
        progress->pagePrinted(++pagesDone, pages);
}

} // namespace ListPrinter

#pragma once

#include "platform/PageSurface.h"
#include "platform/PrintProgress.h"

#include <QStringList>
#include <QVector>

// Where a printed list puts its title, headings and cells.
struct PrintLayout
{
    struct Heading
    {
        QString text;
        double x = 0;
    };

    QString title;
    QVector<Heading> headings;
    QVector<double> cellX; // x of cells 0, 1 and 2 of each row
    // The cell that holds a row's note, if any: a note that is not empty is printed in brackets
    // on a line of its own under its row, at noteX, and the row and its note share a page.
    int noteCell = -1;
    double noteX = 0;
};

// Prints rows of text cells: in "Geneva" 12 point, the bold title at (50, 40) and the
// underlined headings at y 60 on the first page, the rows from y 80 one line height apart.
// A page holds L + 1 rows, L being the whole part of 652 / line height; every later page
// begins its rows at y 80 as well.
namespace ListPrinter {

PrintLayout shoppingListLayout(const QString& description);
PrintLayout planLayout(const QString& description);

// The number of the last row of a page (L).
int lastRowOfPage(double lineHeight);

// The number of pages the rows take.
int pageCount(int rowCount, double lineHeight);
// The same for rows of which some may have notes.
int pageCount(const QVector<QStringList>& rows, const PrintLayout& layout, double lineHeight);

// Tells the progress, when given, of every finished page, and stops before the next page when
// it answers that the user cancelled.
void print(PageSurface& page, const PrintLayout& layout, const QVector<QStringList>& rows,
    PrintProgress* progress = nullptr);

} // namespace ListPrinter

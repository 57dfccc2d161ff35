#pragma once

#include "platform/PageSurface.h"

#include <QString>
#include <functional>

// Where a paged text goes: its block, and the footer ("page N" and the print-time stamp)
// at the bottom of every page. The defaults are those of a 540 by 720 point page.
struct PagedTextLayout
{
    double x = 36;
    double top = 20;
    double blockWidth = 492;
    double blockHeight = 672;
    double footerY = 720;
    double pageNumberX = 40;
    double stampX = 100;
    // Set the page's font before the text and before each footer; either may be left empty.
    std::function<void(PageSurface&)> bodyFont;
    std::function<void(PageSurface&)> footerFont;
};

namespace PagedTextPrinter {

// Prints text in blocks, a footer on every page; an empty text gives one page with its
// footer. Returns the number of pages.
int print(PageSurface& page, const QString& text, const PagedTextLayout& layout, const QString& stamp);

} // namespace PagedTextPrinter

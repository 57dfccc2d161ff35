/*
 * Prints a text in blocks, one per page, through TextBlockPrinter; each page gets a footer with
 * its number and the stamp before the next page begins.
 */
#include "platform/PagedTextPrinter.h"

#include "platform/TextBlockPrinter.h"

namespace PagedTextPrinter {

namespace {

    void drawFooter(PageSurface& page, const PagedTextLayout& layout, int pageNumber, const QString& stamp)
    {
        if (layout.footerFont)
            layout.footerFont(page);
        page.drawText(
            QStringLiteral("page ") + QString::number(pageNumber), layout.pageNumberX, layout.footerY);
        page.drawText(stamp, layout.stampX, layout.footerY);
    }

} // namespace

int print(PageSurface& page, const QString& text, const PagedTextLayout& layout, const QString& stamp)
{
    if (layout.bodyFont)
        layout.bodyFont(page);
    TextBlockPrinter blocks(text, layout.blockWidth);
    int pageNumber = 1;
    while (blocks.hasMore()) {
        blocks.drawBlock(page, layout.x, layout.top, layout.blockHeight);
        if (blocks.hasMore()) {
            drawFooter(page, layout, pageNumber, stamp);
            // The footer may have changed the font, so the body font is set again for the next
            // page's block.
            if (layout.bodyFont)
                layout.bodyFont(page);
            page.nextPage();
            ++pageNumber;
        }
    }
    // The last page's footer; with an empty text the loop never runs and this is page 1.
    drawFooter(page, layout, pageNumber, stamp);
    return pageNumber;
}

} // namespace PagedTextPrinter

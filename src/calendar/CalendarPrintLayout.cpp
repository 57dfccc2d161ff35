/*
 * Turns a page size or a page set-up into the area the notes print in, and describes a set-up as
 * text.
 */
#include "calendar/CalendarPrintLayout.h"

#include <QRectF>

namespace CalendarPrintLayout {

PagedTextLayout forPage(double width, double height)
{
    PagedTextLayout layout;
    layout.blockWidth = width - 48;
    layout.blockHeight = height - 48;
    layout.footerY = height;
    return layout;
}

PagedTextLayout forPageSetUp(const QPageLayout& pageSetUp)
{
    QPageLayout portrait = pageSetUp;
    // Portrait is forced on a copy, so a landscape set-up still gives the portrait width and
    // height.
    portrait.setOrientation(QPageLayout::Portrait);
    const QRectF printable = portrait.paintRect(QPageLayout::Point);
    // Example: a printable 576 by 756 points gives 540 by 720, a block of 492 by 672 and the
    // footer at 720.
    return forPage(printable.width() - 36, printable.height() - 36);
}

QString describe(const QPageLayout& pageSetUp)
{
    const QMarginsF margins = pageSetUp.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1, %2, margins %3 %4 %5 %6 mm")
        .arg(pageSetUp.pageSize().name(),
            pageSetUp.orientation() == QPageLayout::Portrait ? QStringLiteral("portrait")
                                                             : QStringLiteral("landscape"))
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom());
}

} // namespace CalendarPrintLayout

#pragma once

#include "platform/PagedTextPrinter.h"

#include <QPageLayout>

// Where the calendar notes go on a page. Without a page set-up the page is taken as 540 by
// 720 points; with one, as its printable width and height less 36 each. The block is 48 points
// narrower and lower than that, the footer stands at its height.
namespace CalendarPrintLayout {

PagedTextLayout forPage(double width, double height);
PagedTextLayout forPageSetUp(const QPageLayout& pageSetUp);
// The page set-up as kept in Module1::PageSetUp, as "A5, portrait, margins 10 10 10 10 mm".
QString describe(const QPageLayout& pageSetUp);

} // namespace CalendarPrintLayout

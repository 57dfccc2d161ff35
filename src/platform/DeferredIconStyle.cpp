/*
 * A proxy style that wraps only the two tool bar extension icons in DeferredIcon and hands every
 * other standard icon to its base style. install sets it as the application style once at most,
 * guarded by a static flag.
 */
#include "platform/DeferredIconStyle.h"

#include "platform/DeferredIcon.h"

#include <QApplication>

DeferredIconStyle::DeferredIconStyle()
{
    // Named like the style it draws as.
    setObjectName(baseStyle()->objectName());
}

void DeferredIconStyle::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new DeferredIconStyle);
}

QIcon DeferredIconStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton
        || standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIcon(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

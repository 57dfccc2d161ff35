#pragma once

#include <QProxyStyle>

// The application's style, drawing exactly as the desktop's own, except that the icon of a menu
// bar's overflow button is only made when it is first drawn. Every menu bar asks for it when it
// is built, and making it reads image files through Qt's image plug-ins, which would otherwise
// all be loaded before the first window is painted; the button shows only when a menu bar is
// too narrow for its menus.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DeferredIconStyle();

    // Makes it the application's style, once; later calls change nothing.
    static void install();

    QIcon standardIcon(
        StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override;
};

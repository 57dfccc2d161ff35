/*
 * An icon engine that asks the style for a standard icon only when the icon is first drawn or
 * measured, then keeps the result in m_icon. Every override forwards to that kept icon. m_style is
 * a QPointer, so a style that is deleted before first use yields a null icon.
 */
#include "platform/DeferredIcon.h"

#include <QPainter>

DeferredIcon::DeferredIcon(QStyle* style, QStyle::StandardPixmap pixmap)
    : m_style(style)
    , m_pixmap(pixmap)
{
}

const QIcon& DeferredIcon::icon()
{
    // The result is kept even when it is null, so the style is asked at most once.
    if (!m_icon)
        m_icon = m_style ? m_style->standardIcon(m_pixmap) : QIcon();
    return *m_icon;
}

void DeferredIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return icon().pixmap(size, scale, mode, state);
}

QSize DeferredIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

bool DeferredIcon::isNull()
{
    return icon().isNull();
}

QString DeferredIcon::key() const
{
    return QStringLiteral("DeferredIcon");
}

QIconEngine* DeferredIcon::clone() const
{
    // The copy takes along the kept icon, if there is one.
    return new DeferredIcon(*this);
}

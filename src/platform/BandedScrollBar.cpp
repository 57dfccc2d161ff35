#include "platform/BandedScrollBar.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>

namespace {
// Fewer device rows than the raster engine's threshold for handing a fill to its threads.
constexpr int kBandDeviceRows = 88;
// Each band is painted with this many rows more above and below than it keeps, so that
// lines the style draws across a band's edge are whole where they are kept. Both are multiples
// of 8, so that pattern brushes line up across bands as they do in one piece.
constexpr int kMarginDeviceRows = 8;
} // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

bool BandedScrollBar::paintsInBands() const
{
    // Only where bands are known to give the very pixels of one piece: Fusion fills and draws
    // shapes that a band's edge cuts cleanly, while styles drawing thin lines across it may
    // end such a line a pixel short in the band below.
    const QStyle* drawing = style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing))
        drawing = proxy->baseStyle();
    return drawing->name() == QLatin1String("fusion");
}

void BandedScrollBar::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    const int margin = qMax(1, static_cast<int>(kMarginDeviceRows / ratio));
    const int keptRows = qMax(1, static_cast<int>(kBandDeviceRows / ratio) - 2 * margin);
    const QRect dirty = event->rect();
    // A fractional device pixel ratio would put band edges between device rows.
    if (dirty.height() <= keptRows + 2 * margin || ratio != qRound(ratio) || !paintsInBands()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QImage band(QSize(width(), keptRows + 2 * margin) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    for (int top = dirty.top(); top <= dirty.bottom(); top += keptRows) {
        const int rows = qMin(keptRows, dirty.bottom() + 1 - top);
        band.fill(Qt::transparent);
        // The scroll bar paints as always; its painter lands on the band.
        m_band = &band;
        m_bandOrigin = QPoint(0, top - margin);
        QScrollBar::paintEvent(event);
        m_band = nullptr;
        QPainter painter(this);
        painter.drawImage(
            QRectF(0, top, width(), rows), band, QRectF(0, margin * ratio, width() * ratio, rows * ratio));
    }
}

QPaintDevice* BandedScrollBar::redirected(QPoint* offset) const
{
    if (!m_band)
        return QScrollBar::redirected(offset);
    if (offset)
        *offset = m_bandOrigin;
    return m_band;
}

QPainter* BandedScrollBar::sharedPainter() const
{
    return m_band ? nullptr : QScrollBar::sharedPainter();
}

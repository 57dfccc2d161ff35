#include "platform/BandedScrollBar.h"

#include "platform/DrawingStyle.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {
// Fewer device rows than the raster engine's threshold for handing a fill to its threads.
constexpr int kBandDeviceRows = 95;
} // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

bool BandedScrollBar::paintsInBands() const
{
    // Only where bands are known to give the very pixels of one piece: Fusion fills and draws
    // shapes that a band's edge cuts cleanly, while a style drawing thin lines across it (the
    // Windows style) may end such a line a pixel short.
    return drawingStyle(style())->name() == QLatin1String("fusion");
}

void BandedScrollBar::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    const int bandRows = qMax(1, static_cast<int>(kBandDeviceRows / ratio));
    const QRect dirty = event->rect();
    // A fractional device pixel ratio would put band edges between device rows.
    if (dirty.height() <= bandRows || ratio != qRound(ratio) || !paintsInBands()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QImage band(QSize(width(), bandRows) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    for (int top = dirty.top(); top <= dirty.bottom(); top += bandRows) {
        const int rows = qMin(bandRows, dirty.bottom() + 1 - top);
        band.fill(Qt::transparent);
        // The scroll bar paints as always; its painter lands on the band.
        m_band = &band;
        m_bandOrigin = QPoint(0, top);
        QScrollBar::paintEvent(event);
        m_band = nullptr;
        QPainter painter(this);
        painter.drawImage(QRectF(0, top, width(), rows), band, QRectF(0, 0, width() * ratio, rows * ratio));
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

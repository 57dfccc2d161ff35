#pragma once

#include <QScrollBar>

class QImage;

// A scroll bar that paints itself in bands of fewer than 96 pixel rows. Qt's raster engine
// hands every fill of 96 rows or more to a pool of drawing threads, which it starts on first
// use; a tall list's scroll bar groove is such a fill, so painting it whole would start those
// threads during the window's first paint. Each band is the scroll bar's own painting, sent
// to a small image, so the pixels are the style's.
class BandedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QPaintDevice* redirected(QPoint* offset) const override;
    QPainter* sharedPainter() const override;

private:
    bool paintsInBands() const;

    // While a band is painted: the image it goes to and where it starts in the scroll bar.
    QImage* m_band = nullptr;
    QPoint m_bandOrigin;
};
